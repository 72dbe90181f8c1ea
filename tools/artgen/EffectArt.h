// The double-jump puff and the weapon-swing slash (assets/art/effects.json), frame by frame, the
// strike impacts (HitArt), and "none", the clear sprite an effect shows while it is idle.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "doublejump_<i>", "swing_<i>", the hits and "none" to `atlas`.
void DrawEffects(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
