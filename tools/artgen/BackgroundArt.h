// The winter parallax background (assets/art/background.json): a sky gradient, far mountains and
// near pines, each layer wide enough to repeat sideways without a visible seam.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "sky", "mountains" and "pines" (pivot at the bottom left) to `atlas`.
void DrawBackground(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
