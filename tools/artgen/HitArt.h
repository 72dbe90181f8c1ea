// The strike impacts (assets/art/effects.json): white-yellow sparks where a blow lands on an enemy
// or a prop, and red drops where an enemy's blow lands on the player.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "hit_spark_<i>" and "hit_blood_<i>", each pivoting at its centre.
void DrawHits(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
