// The shape every tileset source shares (cave, dungeon, glacier): tiles in Tiled id order, each
// named "<prefix>_<id>", with a kind, the sides open to the air and a seed. A tileset supplies
// how each of its kinds is drawn; this reads the list and lays the tiles out as a Tiled grid.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "tools/artgen/Image.h"

namespace artgen {

class AtlasBuilder;
class Palette;

constexpr int TILE = 16;

/// Which sides of a tile face the air (or a wall tile of another kind): there it shows its rim.
struct TileEdges {
    bool top = false, left = false, right = false, bottom = false;
};

struct TileInfo {
    std::string name;
    std::string kind;
    TileEdges edges;
    std::uint32_t seed = 0;
};

/// Draws one tile of a kind into a clear TILE x TILE image.
using TileDrawer = std::function<void(Image&, const TileInfo&)>;

/// Adds the tiles listed in `source` ({"columns", "tiles": [{"name", "kind", "edges", "seed"}]}) to
/// `atlas` as a grid; throws naming the tile when its name is not "<prefix>_<id>" or its kind or an
/// edge is unknown. Every tileset also knows the kind "pixels": the tile's "pixels" rows drawn with
/// the source's "colors" (see PixelMap).
void DrawTileSet(const nlohmann::ordered_json& source, const std::string& prefix, const std::map<std::string, TileDrawer>& kinds,
                 const Palette& palette, AtlasBuilder& atlas);

/// The outline of a ground tile: open sides get a ragged border inside the tile (pinned to the
/// tile's corners so neighbours line up), closed sides run on into the next tile.
class GroundShape {
public:
    /// `ragged` is how far (pixels) the open borders wander inwards; `cornerCut` takes that many pixels
    /// off each corner where two open sides meet.
    GroundShape(const TileEdges& edges, std::uint32_t seed, float ragged, int cornerCut);
    /// Whether (x, y) is rock; outside the tile, whether the neighbour on that side continues it.
    bool Inside(int x, int y) const;
    /// How many rock pixels lie above (x, y) in its column, up to the air: 0 on the surface itself.
    int DepthFromTop(int x, int y) const;

private:
    TileEdges e;
    int top[TILE], bottom[TILE], left[TILE], right[TILE];
    int corner;
};

/// The colours of a ground tile's rims: the outline against the air, then one pixel in, lit from
/// the top left (the top and left faces catch the light, the right and bottom ones are in shade).
struct RimColors {
    std::uint8_t outline, top, left, right, bottom;
};

/// Clears what lies outside `shape` and draws its rims over the body already in `img`.
void CutGround(Image& img, const GroundShape& shape, const RimColors& rim);

/// A height that wanders along a tile's width but meets `base` at both borders, so neighbouring
/// tiles always join: `amplitude` pixels at most, its shape picked by `seed`.
int EdgeWave(int x, int base, float amplitude, std::uint32_t seed);

}  // namespace artgen
