/*
 * Turns a JSON list of tiles into 16x16 images in palette colours and adds them to an atlas in
 * list order. DrawTiles checks each name against its position, reads the open sides, kind and
 * seed, then hands a fresh image to the painter for that kind. Ground takes two passes: Rock fills
 * the body, then SnowCap paints over its upper rows, so the two must agree on where snow ends and
 * rock begins. The painters keep no state between tiles.
 */
#include "tools/artgen/TileArt.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// Plank rows and spike positions are written as plain numbers for a 16 pixel tile, so they do not
// follow a change made here.
constexpr int T = 16;

struct Edges {
    bool top = false, left = false, right = false, bottom = false;
};

// Snow depth along the top; whole waves over one tile so every top tile meets the next one.
int SnowDepth(int x, int base, std::uint32_t seed) {
    // Only seven phases exist, so seeds 1 and 8 give the same snow line.
    const float phase = static_cast<float>(seed % 7) * 0.9f;
    const float w = std::sin((static_cast<float>(x) + 0.5f) * 2 * 3.14159265f / T + phase) +
                    0.5f * std::sin((static_cast<float>(x) + 0.5f) * 4 * 3.14159265f / T);
    // Pinned to the base depth at both tile borders.
    const float pin = std::sin((static_cast<float>(x) + 0.5f) * 3.14159265f / T);
    // The two sines add up to 1.5 at most, so the offset stays within 1.8 and rounds to 2 at most:
    // base 5 gives depths 3 to 7. In columns 0 and 15 the pin is about 0.1, which rounds the
    // offset to 0 for every seed.
    return base + static_cast<int>(std::lround(w * pin * 1.2f));
}

// Rows above top are left alone for the snow. Speckle comes first, then stones, then rims, so that
// no stone covers a rim.
void Rock(Image& img, const Palette& c, const Edges& e, std::uint32_t seed, int top, bool deep) {
    const std::uint8_t base = deep ? c["stone_deep"] : c["stone_dark"];
    for (int y = top; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float n = Noise(x, y, seed);
            // In deep rock the low noise colour equals the base, so only the pale flecks show
            // there.
            img.Set(x, y, n < 0.07f ? c["stone_deep"] : n > 0.95f ? c["stone_mid"] : base);
        }
    // Stones set in the frozen earth, kept inside the tile so fills tile without seams.
    const Ramp stone{c["stone_light"], c["stone_mid"], c["stone_mid"], c["stone_deep"]};
    const Ramp stoneDeep{c["stone_mid"], c["stone_dark"], c["stone_dark"], c["stone_deep"]};
    for (int i = 0; i < 3; ++i) {
        const float cx = 3.5f + Noise(i, 1, seed) * 9, cy = static_cast<float>(top) + 3 + Noise(i, 2, seed) * (T - top - 5);
        const float rx = 1.5f + Noise(i, 3, seed) * 1.5f, ry = 1.2f + Noise(i, 4, seed);
        // A stone that would touch the first rock row or the last row is dropped, not moved, so a
        // tile may get fewer than three. With cy 14 and ry 1.5 it would reach 15.5, past the limit
        // of 15.
        if (cy + ry > T - 1 || cy - ry < top + 1) continue;
        Image stoneImg(T, T);
        stoneImg.Ellipse(cx, cy, rx, ry, deep ? stoneDeep : stone);
        img.Blit(stoneImg, 0, 0);
    }
    const std::uint8_t edge = c["stone_deep"], rim = c["outline"];
    for (int y = top; y < T; ++y) {
        // The comma keeps both calls under the one if; split into two statements they need braces.
        if (e.left) img.Set(0, y, rim), img.Set(1, y, edge);
        if (e.right) img.Set(T - 1, y, rim), img.Set(T - 2, y, edge);
    }
    if (e.bottom)
        for (int x = 0; x < T; ++x) img.Set(x, T - 1, rim), img.Set(x, T - 2, edge);
}

void SnowCap(Image& img, const Palette& c, const Edges& e, std::uint32_t seed, int base) {
    for (int x = 0; x < T; ++x) {
        int depth = SnowDepth(x, base, seed);
        // Rounded shoulders where the cap ends at an open side.
        int skip = 0;
        // Column 0 starts at row 2 and column 1 at row 1, which makes a diagonal shoulder; the
        // right side mirrors this.
        if (e.left && x < 2) skip = 2 - x, depth -= 0;
        if (e.right && x > T - 3) skip = x - (T - 3);
        for (int y = skip; y < depth; ++y) {
            // The order of the tests decides thin spots. A depth of 5 with no skip gives white,
            // light, light, mid, shadow from the top down.
            std::uint8_t col = y == skip ? c["snow_white"] : y == depth - 1 ? c["snow_shadow"] : y >= depth - 2 ? c["snow_mid"] : c["snow_light"];
            // Glints of light on the crust, from the top left.
            if (y == skip + 1 && Noise(x, y, seed + 9) > 0.8f) col = c["snow_white"];
            img.Set(x, y, col);
        }
        if (skip > 0) img.Set(x, skip - 1, c["outline"]);
        img.Set(x, depth, c["snow_deep"]);  // the cap's shadow on the rock below
        // A single ice pixel hangs below the shadow row in some columns, but not in the two
        // shoulder columns of an open side.
        if (Noise(x, 0, seed + 3) > 0.82f && !(e.left && x < 2) && !(e.right && x > T - 3)) img.Set(x, depth + 1, c["ice_mid"]);
    }
    if (e.left)
        for (int y = 2; y < base; ++y) img.Set(0, y, c["outline"]);
    if (e.right)
        for (int y = 2; y < base; ++y) img.Set(T - 1, y, c["outline"]);
}

// Only the left and right edges matter here. Rows 3 to 8 are wood and row 9 is the outline; what
// lies below stays as the image was created.
void Plank(Image& img, const Palette& c, const Edges& e, std::uint32_t seed) {
    // A one-way platform: a snowy plank over the top half of the tile, open below.
    const int y0 = 3, y1 = 8;
    for (int x = 0; x < T; ++x) {
        const bool endL = e.left && x == 0, endR = e.right && x == T - 1;
        for (int y = y0; y <= y1; ++y) {
            std::uint8_t col = y == y0 ? c["brown_light"] : y == y1 ? c["brown_dark"] : c["brown_mid"];
            // Dividing x by 3 gives three neighbouring pixels the same noise, which stretches the
            // grain along the plank.
            if (y > y0 && y < y1 && Noise(x / 3, y, seed) > 0.7f) col = c["brown_dark"];  // grain
            img.Set(x, y, (endL || endR) ? c["outline"] : col);
        }
        img.Set(x, y1 + 1, c["outline"]);
        // Snow is 2 or 3 rows deep, chosen per pair of columns, and one row less at an open end.
        // Two rows fill rows 1 and 2, with the outline on row 0.
        const int snow = 2 + (Noise(x / 2, 0, seed) > 0.6f ? 1 : 0) - ((endL || endR) ? 1 : 0);
        for (int y = y0 - snow; y < y0; ++y) img.Set(x, y, y == y0 - snow ? c["snow_white"] : c["snow_light"]);
        img.Set(x, y0 - snow - 1, c["outline"]);
    }
    // Nails where the plank meets its neighbour.
    if (!e.left) img.Set(1, 5, c["steel_mid"]);
    if (!e.right) img.Set(T - 2, 6, c["steel_mid"]);
}

// Takes neither edges nor seed, so each ice tile is the same closed block with a rim on all four
// sides.
void IceBlock(Image& img, const Palette& c) {
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const bool rim = x == 0 || y == 0 || x == T - 1 || y == T - 1;
            // Three diagonal streaks, kept off the rim and the row and column next to it; the
            // first is just (2,3) and (3,2).
            const bool shine = (x + y == 5 || x + y == 6 || x + y == 9) && x > 1 && y > 1;
            img.Set(x, y, rim ? c["outline"] : shine ? c["snow_white"] : (x < 4 || y < 4) ? c["ice_light"] : c["ice_mid"]);
        }
}

void IceSpikes(Image& img, const Palette& c) {
    // Three icicles standing on the ground, lit from the top-left: light left faces, shaded right.
    struct Spike {
        float centre;
        int height;
    };
    for (Spike s : {Spike{3, 10}, Spike{8, 14}, Spike{12.5f, 9}}) {
        for (int y = 0; y < s.height; ++y) {
            // Here y counts up from the floor and the half width shrinks evenly. The first spike
            // covers columns 0 to 5 at its foot, the second 5 to 10, so a later spike overdraws
            // the shared column.
            const float half = 2.6f * (1.0f - static_cast<float>(y) / static_cast<float>(s.height));
            for (int x = static_cast<int>(s.centre - half + 0.5f); x < static_cast<int>(s.centre + half + 0.5f); ++x)
                if (x >= 0 && x < T) img.Set(x, T - 1 - y, static_cast<float>(x) < s.centre - 0.5f ? c["ice_light"] : c["ice_mid"]);
        }
        // Rounding can leave the topmost row empty, as for the first spike, so the tip is set by
        // hand: height 10 puts it on row 6.
        img.Set(static_cast<int>(s.centre), T - s.height, c["snow_white"]);
    }
    img.Outline(c["outline"]);
}

void Drift(Image& img, const Palette& c) {
    // A loose snow mound that sits on top of ground tiles.
    const Ramp snow{c["snow_white"], c["snow_light"], c["snow_mid"], c["snow_shadow"]};
    // The centre lies on the tile's lower border, so only the upper half of the ellipse falls
    // inside the tile.
    img.Ellipse(6, 16, 6, 4.5f, snow);
    img.Ellipse(11.5f, 16, 4, 3, snow);
    img.Outline(c["outline"]);
}

}  // namespace

// Throws at the first bad entry, when the tiles before it are already in the atlas.
void DrawTiles(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const int columns = source.at("columns").get<int>();
    atlas.UseGrid(columns, T, T);
    int index = 0;
    for (const auto& t : source.at("tiles")) {
        const std::string name = t.at("name").get<std::string>();
        if (name != "snow_" + std::to_string(index))
            throw std::runtime_error("tiles: tile " + std::to_string(index) + " must be named snow_" + std::to_string(index) +
                                     " (its Tiled id), not " + name);
        Edges e;
        for (const auto& side : t.value("edges", nlohmann::ordered_json::array())) {
            const std::string s = side.get<std::string>();
            if (s == "top") e.top = true;
            else if (s == "left") e.left = true;
            else if (s == "right") e.right = true;
            else if (s == "bottom") e.bottom = true;
            else throw std::runtime_error("tiles." + name + ": unknown edge '" + s + "'");
        }
        const std::string kind = t.at("kind").get<std::string>();
        // Without a seed the tile's position plus one is used, so moving such a tile in the list
        // changes its look.
        const auto seed = static_cast<std::uint32_t>(t.value("seed", index + 1));
        Image img(T, T);
        if (kind == "ground" || kind == "deep") {
            const int cap = e.top ? 5 : 0;
            // Rock starts at row 4, one above the cap's base depth of 5. The thinnest snow is 3
            // rows with its shadow on row 3, so no gap opens between them.
            Rock(img, palette, e, seed, cap > 0 ? cap - 1 : 0, kind == "deep");
            if (e.top) SnowCap(img, palette, e, seed, cap);
        } else if (kind == "platform") {
            Plank(img, palette, e, seed);
        } else if (kind == "ice") {
            IceBlock(img, palette);
        } else if (kind == "drift") {
            Drift(img, palette);
        } else if (kind == "spikes") {
            IceSpikes(img, palette);
        } else {
            throw std::runtime_error("tiles." + name + ": unknown kind '" + kind + "'");
        }
        atlas.Add(name, std::move(img), 0, 0);
        ++index;
    }
}

}  // namespace artgen
