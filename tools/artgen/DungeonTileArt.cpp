#include "tools/artgen/DungeonTileArt.h"

#include <cmath>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/TileSet.h"

namespace artgen {

namespace {

struct Stone {
    std::uint8_t hi, face, dark, mortar;
};

// Running-bond bricks, 8x4 with their mortar, every other course shifted half a brick. A brick cut
// by the tile's side gets a fixed tone, so its two halves match in neighbouring tiles.
void Bricks(Image& img, const Stone& s, std::uint32_t seed) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const int course = y / 4, yy = y % 4;
            const int shifted = x + (course % 2) * 4;
            const int brick = shifted / 8, bx = shifted % 8;
            const bool cut = course % 2 == 1 && (brick == 0 || brick == 2);
            if (yy == 3 || bx == 7) {
                img.Set(x, y, s.mortar);
                continue;
            }
            const float tone = cut ? 0.5f : Noise(brick, course, seed);
            std::uint8_t face = tone > 0.85f ? s.dark : s.face;
            if (yy == 0 && bx < 6) face = tone > 0.85f ? s.face : s.hi;  // the lit top of each brick
            if (Noise(x, y, seed + 3) < 0.06f) face = s.dark;            // pitted stone
            img.Set(x, y, face);
        }
}

void Ground(Image& img, const Palette& c, const TileInfo& t, bool deep) {
    const Stone s = deep ? Stone{c["brick_mid"], c["brick_dark"], c["brick_deep"], c["outline"]}
                         : Stone{c["brick_light"], c["brick_mid"], c["brick_dark"], c["brick_deep"]};
    Bricks(img, s, t.seed);
    if (t.edges.top && !deep) {
        // Capstone slabs along the floor, jointed every half tile, with a shadowed lip.
        for (int x = 0; x < TILE; ++x) {
            const bool joint = x % 8 == 7;
            img.Set(x, 1, joint ? c["brick_mid"] : c["brick_hi"]);
            img.Set(x, 2, joint ? c["brick_dark"] : c["brick_light"]);
            img.Set(x, 3, c["brick_light"]);
            img.Set(x, 4, c["brick_deep"]);
        }
        for (int x = 0; x < TILE; ++x)
            if (Noise(x / 3, 9, t.seed) > 0.8f) img.Set(x, 1, c["moss_mid"]), img.Set(x, 2, c["moss_dark"]);
    }
    const GroundShape shape(t.edges, t.seed, 0, 1);
    CutGround(img, shape, {c["outline"], c["brick_hi"], c["brick_light"], c["brick_deep"], c["brick_deep"]});
}

// A plank bridge bound with iron straps.
void Bridge(Image& img, const Palette& c, const TileInfo& t) {
    const int y0 = 2, y1 = 7;
    for (int x = 0; x < TILE; ++x) {
        const bool end = (t.edges.left && x == 0) || (t.edges.right && x == TILE - 1);
        for (int y = y0; y <= y1; ++y) {
            std::uint8_t col = y == y0 ? c["brown_light"] : y == y1 ? c["brown_dark"] : c["brown_mid"];
            if (y > y0 && y < y1 && Noise(x / 4, y, t.seed) > 0.7f) col = c["brown_dark"];
            img.Set(x, y, end ? c["outline"] : col);
        }
        img.Set(x, y0 - 1, c["outline"]);
        img.Set(x, y1 + 1, c["outline"]);
    }
    for (int strap : {3, 11}) {
        for (int y = y0 - 1; y <= y1 + 1; ++y) {
            img.Set(strap, y, y == y0 - 1 || y == y1 + 1 ? c["outline"] : c["steel_mid"]);
            img.Set(strap + 1, y, y == y0 - 1 || y == y1 + 1 ? c["outline"] : c["steel_dark"]);
        }
        img.Set(strap, y0 + 2, c["steel_hi"]);  // a rivet
    }
}

// A squared block with a carved rune, bevelled towards the light.
void CarvedBlock(Image& img, const Palette& c) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            std::uint8_t col = c["brick_light"];
            if (x == 1 || y == 1) col = c["brick_hi"];
            if (x == TILE - 2 || y == TILE - 2) col = c["brick_dark"];
            if (x == 0 || y == 0 || x == TILE - 1 || y == TILE - 1) col = c["outline"];
            img.Set(x, y, col);
        }
    // A ring with a cross through it, cut into the face: dark groove, lit lower edge.
    for (int y = 3; y < 13; ++y)
        for (int x = 3; x < 13; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f);
            const bool groove =
                std::abs(d - 3.6f) < 0.6f || ((x == 7 || x == 8) && y > 4 && y < 11) || ((y == 7 || y == 8) && x > 4 && x < 11);
            if (groove) img.Set(x, y, c["brick_deep"]);
        }
    for (int x = 5; x < 11; ++x) img.Set(x, 12, c["brick_hi"]);
}

// Iron spikes on a base plate; hanging ones are the same spikes turned to point down.
void IronSpikes(Image& img, const Palette& c, bool hanging) {
    Image up(TILE, TILE);
    for (int i = 0; i < 4; ++i) {
        const float cx = 2 + static_cast<float>(i) * 4;
        const int height = i % 2 ? 11 : 13;
        for (int y = 0; y < height; ++y) {
            const int row = TILE - 3 - y;
            const float half = 1.6f * (1 - static_cast<float>(y) / static_cast<float>(height)) + 0.3f;
            for (int x = static_cast<int>(std::floor(cx - half)); x <= static_cast<int>(std::floor(cx + half - 0.01f)); ++x)
                up.Set(x, row, static_cast<float>(x) < cx - 0.5f ? c["steel_light"] : c["steel_mid"]);
        }
        up.Set(static_cast<int>(cx) - 1, TILE - 2 - height, c["steel_hi"]);
    }
    for (int x = 0; x < TILE; ++x) {
        up.Set(x, TILE - 3, c["steel_dark"]);
        up.Set(x, TILE - 2, x % 4 == 1 ? c["steel_light"] : c["steel_dark"]);  // rivets in the plate
        up.Set(x, TILE - 1, c["steel_deep"]);
    }
    up.Outline(c["outline"]);
    if (!hanging) {
        img.Blit(up, 0, 0);
        return;
    }
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) img.Set(x, y, up.At(x, TILE - 1 - y));
}

// Chain links, alternately face on and edge on; eight pixels a pair, so the tile stacks.
void Chain(Image& img, const Palette& c, bool end) {
    const int last = end ? 8 : TILE;
    for (int y = 0; y < last; ++y) {
        const int phase = y % 8;
        if (phase < 5) {
            // Face on: an oval ring.
            const bool edge = phase == 0 || phase == 4;
            img.Set(7, y, edge ? c["outline"] : c["steel_light"]);
            img.Set(9, y, edge ? c["outline"] : c["steel_dark"]);
            if (edge) img.Set(8, y, c["steel_mid"]);
        } else {
            img.Set(8, y, phase == 6 ? c["steel_light"] : c["steel_mid"]);
        }
    }
    if (end) {
        // A hook at the end of the chain.
        img.Line(8, 8, 8, 11, c["steel_mid"]);
        img.Line(8, 12, 6, 14, c["steel_mid"]);
        img.Line(9, 12, 10, 13, c["steel_dark"]);
        img.Set(10, 12, c["steel_light"]);
        img.Set(7, 14, c["steel_dark"]);
    }
    img.Outline(c["outline"]);
}

// An iron bracket holding a burning torch, for a wall behind.
void Torch(Image& img, const Palette& c) {
    const Ramp wood{c["brown_light"], c["brown_light"], c["brown_mid"], c["brown_dark"]};
    const Ramp iron{c["steel_light"], c["steel_mid"], c["steel_dark"], c["steel_deep"]};
    img.Limb(8, 14, 8, 7, 2.2f, wood);
    img.Rect(6, 11, 5, 2, c["steel_dark"]);
    img.Limb(6, 12, 6, 15, 1.4f, iron);
    FillPolygon(img, {{8, 0.5f}, {11, 5}, {10.5f, 7}, {5.5f, 7}, {5, 5}},
                Ramp{c["fire_white"], c["fire_yellow"], c["fire_orange"], c["fire_red"]});
    img.Set(7, 4, c["fire_white"]), img.Set(8, 5, c["fire_white"]), img.Set(8, 3, c["fire_yellow"]);
    img.Outline(c["outline"]);
}

// The halls' back wall: the same bricks, darker, with no rims so it fills any area.
void BackWall(Image& img, const Palette& c, std::uint32_t seed) { Bricks(img, {c["dbg_4"], c["dbg_3"], c["dbg_2"], c["dbg_1"]}, seed); }

void BarredWindow(Image& img, const Palette& c, std::uint32_t seed) {
    BackWall(img, c, seed);
    // An arched opening onto the night, with a sill and three bars.
    for (int y = 2; y < 14; ++y)
        for (int x = 3; x < 13; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 8, dy = static_cast<float>(y) + 0.5f - 7;
            if (y < 7 && dx * dx + dy * dy > 25) continue;
            img.Set(x, y, y < 6 ? c["sky_1"] : c["sky_0"]);
        }
    for (int x = 2; x < 14; ++x) img.Set(x, 14, c["brick_dark"]), img.Set(x, 13, c["brick_mid"]);
    for (int bar : {5, 8, 11}) {
        for (int y = 2; y < 13; ++y)
            if (img.At(bar, y) == c["sky_0"] || img.At(bar, y) == c["sky_1"]) img.Set(bar, y, c["steel_dark"]);
    }
    img.Set(10, 4, c["snow_white"]);  // a star through the bars
}

void Banner(Image& img, const Palette& c, std::uint32_t seed) {
    BackWall(img, c, seed);
    for (int x = 2; x < 14; ++x) img.Set(x, 1, c["steel_mid"]), img.Set(x, 2, c["steel_dark"]);
    // The cloth hangs from the rod and ends in a swallowtail.
    for (int y = 3; y < 16; ++y)
        for (int x = 4; x < 12; ++x) {
            if (y > 12 && std::abs(static_cast<float>(x) - 7.5f) < static_cast<float>(y - 12) * 1.2f) continue;
            std::uint8_t col = x == 4 ? c["red_light"] : x == 11 ? c["red_dark"] : c["red_mid"];
            if (x == 5 || x == 10) col = c["gold_mid"];  // trim
            img.Set(x, y, col);
        }
    // A gold emblem: a small crown.
    for (int x = 6; x < 10; ++x) img.Set(x, 8, c["gold_light"]);
    img.Set(6, 7, c["gold_light"]), img.Set(9, 7, c["gold_light"]), img.Set(7, 6, c["gold_hi"]), img.Set(8, 7, c["gold_light"]);
    for (int y = 3; y < 16; ++y) {
        if (img.At(3, y) != c["dbg_1"]) img.Set(3, y, c["outline"]);
        if (y < 13) img.Set(12, y, c["outline"]);
    }
}

}  // namespace

void DrawDungeonTiles(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const Palette& c = palette;
    DrawTileSet(source, "dungeon",
                {
                    {"ground", [&](Image& img, const TileInfo& t) { Ground(img, c, t, false); }},
                    {"deep", [&](Image& img, const TileInfo& t) { Ground(img, c, t, true); }},
                    {"platform", [&](Image& img, const TileInfo& t) { Bridge(img, c, t); }},
                    {"block", [&](Image& img, const TileInfo&) { CarvedBlock(img, c); }},
                    {"spikes", [&](Image& img, const TileInfo&) { IronSpikes(img, c, false); }},
                    {"ceilingspikes", [&](Image& img, const TileInfo&) { IronSpikes(img, c, true); }},
                    {"chain", [&](Image& img, const TileInfo&) { Chain(img, c, false); }},
                    {"chainend", [&](Image& img, const TileInfo&) { Chain(img, c, true); }},
                    {"torch", [&](Image& img, const TileInfo&) { Torch(img, c); }},
                    {"wall", [&](Image& img, const TileInfo& t) { BackWall(img, c, t.seed); }},
                    {"window", [&](Image& img, const TileInfo& t) { BarredWindow(img, c, t.seed); }},
                    {"banner", [&](Image& img, const TileInfo& t) { Banner(img, c, t.seed); }},
                },
                palette, atlas);
}

}  // namespace artgen
