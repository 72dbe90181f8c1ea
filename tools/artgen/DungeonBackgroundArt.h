// The dungeon's parallax background (assets/art/background_dungeon.json): a dim brick wall, a
// colonnade of arches lit by torches, and chains hanging from the vault in front.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "wall", "arches" and "chains" (each the full view high, pivot at the bottom left) to `atlas`.
void DrawDungeonBackground(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
