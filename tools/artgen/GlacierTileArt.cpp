/*
 * Paints the tiles of an icy mountain set pixel by pixel: snow-capped granite, ice ledges and
 * blocks, spikes, icicles, a boulder, a shrub and a back wall. DrawGlacierTiles gives DrawTileSet
 * a table that ties each tile name to a painter. Painters that take a seed vary their texture with
 * it, and the ground and ledge also read which edges are open. Order matters within a tile, since
 * later pixels replace earlier ones: rock, cut edge, then snow.
 */
#include "tools/artgen/GlacierTileArt.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/TileSet.h"

namespace artgen {

namespace {

// Granite split by frost: short cracks with a lit lip, kept inside the tile.
void Granite(Image& img, const Palette& c, std::uint32_t seed, bool deep) {
    // A deep tile uses each tone one step darker, so its highlight is the ordinary tile's base
    // colour.
    const std::uint8_t base = deep ? c["granite_dark"] : c["granite_mid"];
    const std::uint8_t dark = deep ? c["granite_deep"] : c["granite_dark"];
    const std::uint8_t light = deep ? c["granite_mid"] : c["granite_light"];
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const float n = Noise(x, y, seed);
            img.Set(x, y, n < 0.1f ? dark : n > 0.92f ? light : base);
        }
    // Each crack walks down one row per step with its lit lip one pixel to the right. It stops
    // before the last two rows, so it does not run into the tile below.
    for (int i = 0; i < 2; ++i) {
        int x = 2 + static_cast<int>(Noise(i, 1, seed) * 11), y = 2 + static_cast<int>(Noise(i, 2, seed) * 6);
        const int length = 4 + static_cast<int>(Noise(i, 3, seed) * 5);
        for (int k = 0; k < length && y < TILE - 2; ++k, ++y) {
            img.Set(x, y, c["granite_deep"]);
            img.Set(x + 1, y, light);
            // Separate noise inputs decide whether the crack steps aside and which way, so the two
            // choices are not tied together.
            if (Noise(i, 10 + k, seed) > 0.6f) x += Noise(i, 20 + k, seed) > 0.5f ? 1 : -1;
            // Leaves room for the lip at x + 1, which therefore stays off the last column.
            x = std::clamp(x, 1, TILE - 3);
        }
    }
}

// A deep snow cap, rounded at open sides, with the cap's blue shadow on the rock below it.
void SnowCap(Image& img, const Palette& c, const GroundShape& shape, std::uint32_t seed) {
    for (int x = 0; x < TILE; ++x) {
        // The cap's depth varies by column. With depth 6, row 0 is white, rows 1 to 3 light with
        // white specks, row 4 mid, row 5 shadow, and row 6 the blue shade on the rock; anything
        // lower is left alone.
        const int depth = EdgeWave(x, 6, 1.6f, seed);
        for (int y = 0; y < TILE; ++y) {
            if (!shape.Inside(x, y)) continue;
            const int d = shape.DepthFromTop(x, y);
            std::uint8_t col;
            if (d == 0) col = c["snow_white"];
            else if (d < depth - 2) col = Noise(x, y, seed + 9) > 0.85f ? c["snow_white"] : c["snow_light"];
            else if (d < depth - 1) col = c["snow_mid"];
            else if (d < depth) col = c["snow_shadow"];
            else if (d == depth) col = c["snow_deep"];
            else continue;
            // The outline stays where the cap meets the air at the sides.
            if (img.At(x, y) == c["outline"] && d > 0) continue;
            // The check above relies on CutGround having painted the outline already. Row 0 is
            // exempt from it, so the snow's top edge is white rather than dark.
            img.Set(x, y, col);
        }
    }
}

void Ground(Image& img, const Palette& c, const TileInfo& t, bool deep) {
    Granite(img, c, t.seed, deep);
    // One shape serves both the cut and the snow, so the cap follows the same rounded corners.
    const GroundShape shape(t.edges, t.seed, 0.8f, 3);
    CutGround(img, shape, {c["outline"], c["granite_hi"], c["granite_light"], c["granite_deep"], c["granite_deep"]});
    // Snow needs an open top; deep rock gets none even there.
    if (t.edges.top && !deep) SnowCap(img, c, shape, t.seed);
}

// A hanging icicle from (x, top) down `length` pixels, lit on its left.
void Icicle(Image& img, const Palette& c, int x, int top, int length, int width) {
    for (int y = 0; y < length; ++y) {
        // Narrows evenly to the tip but not below one pixel. For width 4 and length 12 the first
        // row is 4 wide, the seventh 2, and the last would round to 0 without the max.
        const int w = std::max(
            1, static_cast<int>(std::lround(static_cast<float>(width) * (1 - static_cast<float>(y) / static_cast<float>(length)))));
        // The lit left pixel needs a row at least 2 wide and the dark right one at least 3, so a
        // thin tip is plain mid blue.
        for (int i = 0; i < w; ++i)
            img.Set(x + i - w / 2, top + y, i == 0 && w > 1 ? c["ice_light"] : i == w - 1 && w > 2 ? c["ice_deep"] : c["ice_mid"]);
    }
    // Overwrites the left end of the first row, hence the same width / 2 offset as in the loop.
    img.Set(x - (width > 1 ? width / 2 : 0), top, c["snow_white"]);
}

// A slab of blue ice under fresh snow, with icicles beneath: walkable from above.
void IceLedge(Image& img, const Palette& c, const TileInfo& t) {
    const int y0 = 3, y1 = 7;
    for (int x = 0; x < TILE; ++x) {
        // An end is closed with outline only where that side is open; elsewhere the slab runs on
        // into its neighbour.
        const bool endL = t.edges.left && x == 0, endR = t.edges.right && x == TILE - 1;
        for (int y = y0; y <= y1; ++y) {
            std::uint8_t col = y == y0 ? c["ice_light"] : y == y1 ? c["ice_deep"] : c["ice_mid"];
            // Affects the row under the ice's top only, in every sixth column, and the seed shifts
            // the pattern.
            if (y == y0 + 1 && (x + static_cast<int>(t.seed)) % 6 == 0) col = c["snow_white"];  // glints in the ice
            img.Set(x, y, endL || endR ? c["outline"] : col);
        }
        img.Set(x, y1 + 1, c["outline"]);
        // Halving x gives neighbouring columns the same noise, so the snow changes height in steps
        // two pixels wide. Open ends lose one row, which rounds them off. Two rows of snow fill y
        // = 1 and 2, with the outline at 0.
        const int snow = 2 + (Noise(x / 2, 0, t.seed) > 0.6f ? 1 : 0) - ((endL || endR) ? 1 : 0);
        for (int y = y0 - snow; y < y0; ++y) img.Set(x, y, y == y0 - snow ? c["snow_white"] : c["snow_light"]);
        img.Set(x, y0 - snow - 1, c["outline"]);
    }
    // Starts on the outline row, so the icicles replace part of the dark line and look grown from
    // the ice. The margin keeps them clear of the tile's sides.
    for (int x = 2; x < TILE - 2; ++x)
        if (Noise(x, 5, t.seed) > 0.72f) Icicle(img, c, x, y1 + 1, 2 + static_cast<int>(Noise(x, 6, t.seed) * 4), 2);
}

// A block of old glacier ice, deeper blue, with white fractures.
void GlacierIce(Image& img, const Palette& c) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            // Diagonal bands, light at the top left: (4, 4) sums to 8 and is light, (8, 8) to 16
            // and is mid, (12, 12) to 24 and is deep.
            std::uint8_t col = x + y < 10 ? c["ice_light"] : x + y < 20 ? c["ice_mid"] : c["ice_deep"];
            // Framed on all four sides without asking about neighbours, so each block reads as a
            // separate piece.
            if (x == 0 || y == 0 || x == TILE - 1 || y == TILE - 1) col = c["outline"];
            img.Set(x, y, col);
        }
    // The three fractures meet at (7, 7).
    img.Line(3, 12, 7, 7, c["snow_light"]);
    img.Line(7, 7, 12, 5, c["snow_light"]);
    img.Line(7, 7, 9, 12, c["ice_light"]);
    img.Set(2, 2, c["snow_white"]), img.Set(3, 2, c["snow_white"]), img.Set(2, 3, c["snow_white"]);
}

void IceSpikes(Image& img, const Palette& c) {
    struct Spike {
        float centre, height, half;
    };
    // Drawn left to right, so a spike covers the edge of the one before it where their bases
    // overlap.
    for (Spike s : {Spike{2.5f, 9, 2.2f}, Spike{6.5f, 15, 2.8f}, Spike{10.5f, 12, 2.5f}, Spike{14, 7, 1.8f}}) {
        for (int y = 0; y < static_cast<int>(s.height); ++y) {
            const float half = s.half * (1 - static_cast<float>(y) / s.height);
            // Rounds to whole columns: the spike at 6.5 with half width 2.8 covers columns 4 to 8
            // in its bottom row.
            for (int x = static_cast<int>(std::floor(s.centre - half + 0.5f)); x <= static_cast<int>(std::floor(s.centre + half - 0.5f));
                 ++x) {
                const float u = static_cast<float>(x) - s.centre;
                img.Set(x, TILE - 1 - y, u < -0.6f ? c["ice_light"] : u < 0.6f ? c["ice_mid"] : c["ice_deep"]);
            }
        }
        // Besides lighting the tip, this closes a gap: for the spike centred on 14 the column
        // range of the top row is empty, from 14 to 13.
        img.Set(static_cast<int>(s.centre), TILE - static_cast<int>(s.height), c["snow_white"]);
    }
    img.Outline(c["outline"]);
}

// Icicles hanging from a ceiling: big sharp ones as a hazard, or a fringe of small ones.
void HangingIcicles(Image& img, const Palette& c, bool hazard) {
    for (int x = 0; x < TILE; ++x) img.Set(x, 0, c["snow_mid"]);
    if (hazard) {
        Icicle(img, c, 3, 1, 12, 4);
        Icicle(img, c, 8, 1, 15, 5);
        Icicle(img, c, 13, 1, 10, 4);
    } else {
        // An icicle 2 wide every 3 columns leaves one free column between their roots. The fixed
        // noise seed makes all fringe tiles alike.
        for (int x = 1; x < TILE; x += 3) Icicle(img, c, x, 1, 2 + static_cast<int>(Noise(x, 1, 5) * 5), 2);
    }
    img.Outline(c["outline"]);
    for (int x = 0; x < TILE; ++x) img.Set(x, 0, c["snow_mid"]);  // grown from the snow above, not stuck under it
}

void Boulder(Image& img, const Palette& c) {
    img.Ellipse(7, 12, 6, 4.5f, Ramp{c["granite_hi"], c["granite_light"], c["granite_mid"], c["granite_dark"]});
    // Painted second so the small stone lies in front of the large one.
    img.Ellipse(12.5f, 14, 3, 2.2f, Ramp{c["granite_light"], c["granite_mid"], c["granite_mid"], c["granite_dark"]});
    // Snow settled on its top.
    for (int x = 2; x < 12; ++x) {
        // The snow sits one row lower in its two outer columns on each side, following the stone's
        // curve. It goes on before the outline, which then encloses stone and snow together.
        const int top = x < 4 || x > 9 ? 9 : 8;
        img.Set(x, top, c["snow_white"]), img.Set(x, top + 1, x % 3 ? c["snow_light"] : c["snow_mid"]);
    }
    img.Outline(c["outline"]);
}

// A bare shrub bent by the wind, rimed with frost.
void Shrub(Image& img, const Palette& c) {
    const std::uint8_t wood = c["brown_dark"], frost = c["snow_light"];
    img.Line(8, 15, 8, 9, wood);
    img.Line(8, 11, 4, 6, wood);
    img.Line(8, 10, 12, 5, wood);
    img.Line(6, 9, 5, 11, wood);
    img.Line(10, 8, 13, 9, wood);
    img.Line(8, 9, 9, 4, wood);
    // Frost lies one pixel above each listed point: five branch ends and two spots partway along a
    // branch.
    for (auto [x, y] : {std::pair{4, 6}, {12, 5}, {9, 4}, {5, 11}, {13, 9}, {6, 8}, {11, 6}}) img.Set(x, y - 1, frost);
    img.Outline(c["outline"]);
    // Laid after the outline, so the snow buries the foot of the trunk and its dark edge.
    for (int x = 5; x < 12; ++x) img.Set(x, TILE - 1, x % 2 ? c["snow_light"] : c["snow_white"]);
}

// Dark granite behind the open shafts of the heights: no rims, so it fills any area.
void BackRock(Image& img, const Palette& c, std::uint32_t seed) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const float n = Noise(x, y, seed);
            img.Set(x, y, n < 0.1f ? c["crag_deep"] : n > 0.93f ? c["granite_dark"] : c["crag_dark"]);
        }
    // Each crack shifts one pixel right in rows 5 to 10 and returns, so it leaves the tile in the
    // column where it entered and continues through stacked tiles.
    for (int crack : {4, 11})
        for (int y = 0; y < TILE; ++y) img.Set(crack + (y > 4 && y < 11 ? 1 : 0), y, c["crag_deep"]);
}

}  // namespace

void DrawGlacierTiles(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const Palette& c = palette;
    // The painters hold `c` by reference, so they must run before this function returns. Those
    // with an unnamed TileInfo ignore seed and edges and paint the same picture each time.
    DrawTileSet(source, "glacier",
                {
                    {"ground", [&](Image& img, const TileInfo& t) { Ground(img, c, t, false); }},
                    {"deep", [&](Image& img, const TileInfo& t) { Ground(img, c, t, true); }},
                    {"platform", [&](Image& img, const TileInfo& t) { IceLedge(img, c, t); }},
                    {"ice", [&](Image& img, const TileInfo&) { GlacierIce(img, c); }},
                    {"boulder", [&](Image& img, const TileInfo&) { Boulder(img, c); }},
                    {"spikes", [&](Image& img, const TileInfo&) { IceSpikes(img, c); }},
                    {"icicles", [&](Image& img, const TileInfo&) { HangingIcicles(img, c, true); }},
                    {"fringe", [&](Image& img, const TileInfo&) { HangingIcicles(img, c, false); }},
                    {"shrub", [&](Image& img, const TileInfo&) { Shrub(img, c); }},
                    {"wall", [&](Image& img, const TileInfo& t) { BackRock(img, c, t.seed); }},
                },
                palette, atlas);
}

}  // namespace artgen
