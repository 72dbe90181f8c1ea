// The ambient birds (assets/art/birds.json): a winter sparrow and a crow, side on, facing right,
// pivot at their feet. Each kind is a handful of shape numbers and colours; each frame a pose.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "<kind>_idle_<i>", "<kind>_teeth_<i>" (pecking), "<kind>_walk_<i>" and "<kind>_fly_<i>"
/// for every kind in the source.
void DrawBirds(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
