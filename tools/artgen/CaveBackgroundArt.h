// The cave's parallax background (assets/art/background_cave.json): a dark back wall, far rock
// formations joining ceiling and floor, and nearer stalactites and stalagmites lit by dim crystals.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "wall", "far" and "near" (each the full view high, pivot at the bottom left) to `atlas`.
void DrawCaveBackground(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
