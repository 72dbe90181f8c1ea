// The dungeon tileset (assets/art/dungeon.json): laid stone bricks capped with slabs, plank
// bridges bound in iron, a carved block, iron spikes, chains, a wall torch, bones, and a darker
// back wall with a barred window and a banner for the halls behind.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "dungeon_<id>" tiles to `atlas` as a Tiled grid.
void DrawDungeonTiles(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
