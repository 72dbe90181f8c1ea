// Snow ground and platform tiles (assets/art/tiles.json): each tile says which of its sides are
// open to the air; snow caps, rock faces and planks are drawn so neighbouring tiles join seamlessly.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds the tiles of `source`, in order, to `atlas` laid out as a fixed grid (Tiled's tile ids).
void DrawTiles(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
