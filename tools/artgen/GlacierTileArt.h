// The high-mountain tileset (assets/art/glacier.json): fractured blue granite under deep snow,
// ice ledges, glacier ice, icicles and ice spikes, for the winter heights at dusk.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "glacier_<id>" tiles to `atlas` as a Tiled grid.
void DrawGlacierTiles(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
