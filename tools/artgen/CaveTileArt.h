// The cave tileset (assets/art/cave.json): slate rock with ragged borders and moss on its tops,
// timber ledges, a crystal block, stalagmite and stalactite spikes, crystals, glowing mushrooms
// and a dark back wall for the spaces behind.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "cave_<id>" tiles to `atlas` as a Tiled grid.
void DrawCaveTiles(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
