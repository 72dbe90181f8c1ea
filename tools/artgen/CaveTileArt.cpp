#include "tools/artgen/CaveTileArt.h"

#include <cmath>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/TileSet.h"

namespace artgen {

namespace {

constexpr float PI = 3.14159265f;

// Layered slate: a strata line every 8 rows bends with x over whole waves, so it runs on through
// neighbouring tiles both ways; specks and set stones keep inside the tile.
void Slate(Image& img, const Palette& c, std::uint32_t seed, bool deep) {
    const std::uint8_t base = deep ? c["cave_dark"] : c["cave_mid"];
    const std::uint8_t dark = deep ? c["cave_deep"] : c["cave_dark"];
    const std::uint8_t light = deep ? c["cave_mid"] : c["cave_light"];
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const float n = Noise(x, y, seed);
            const int bend = static_cast<int>(std::lround(1.4f * std::sin((static_cast<float>(x) + 0.5f) * 2 * PI / TILE)));
            const bool stratum = (y + bend + 16) % 8 == 6 && Noise(x, y, seed + 5) > 0.12f;
            img.Set(x, y, stratum || n < 0.06f ? dark : n > 0.975f ? light : base);
        }
    const Ramp stone = deep ? Ramp{c["cave_light"], c["cave_mid"], c["cave_mid"], c["cave_deep"]}
                            : Ramp{c["cave_hi"], c["cave_light"], c["cave_light"], c["cave_dark"]};
    // Two stones set in the rock, each with its shadow below it.
    for (int i = 0; i < 2; ++i) {
        const float cx = 4 + Noise(i, 1, seed) * 8, cy = 4 + Noise(i, 2, seed) * 7;
        const float rx = 1.8f + Noise(i, 3, seed) * 1.6f, ry = 1.3f + Noise(i, 4, seed) * 0.8f;
        Image s(TILE, TILE);
        s.Ellipse(cx, cy + 1, rx, ry, Ramp{dark, dark, dark, dark});
        s.Ellipse(cx, cy, rx, ry, stone);
        img.Blit(s, 0, 0);
    }
}

// Moss over the first rows of a top, with tufts here and there.
void Moss(Image& img, const Palette& c, const GroundShape& shape, std::uint32_t seed) {
    for (int x = 0; x < TILE; ++x) {
        const int depth = Noise(x / 2, 0, seed + 11) > 0.35f ? 2 + (Noise(x, 1, seed) > 0.6f ? 1 : 0) : 0;
        for (int y = 0; y < TILE; ++y) {
            if (!shape.Inside(x, y)) continue;
            const int d = shape.DepthFromTop(x, y);
            if (d == 0 || d > depth) continue;
            img.Set(x, y, d == 1 ? c["moss_light"] : d == depth ? c["moss_dark"] : c["moss_mid"]);
        }
    }
}

void Ground(Image& img, const Palette& c, const TileInfo& t, bool deep) {
    Slate(img, c, t.seed, deep);
    const GroundShape shape(t.edges, t.seed, 1.3f, 3);
    CutGround(img, shape, {c["outline"], c["cave_hi"], c["cave_light"], c["cave_deep"], c["cave_deep"]});
    if (t.edges.top && !deep) Moss(img, c, shape, t.seed);
}

// Timber boards lashed with rope, the walkable side on top.
void Ledge(Image& img, const Palette& c, const TileInfo& t) {
    const int y0 = 2, y1 = 7;
    for (int x = 0; x < TILE; ++x) {
        const bool endL = t.edges.left && x == 0, endR = t.edges.right && x == TILE - 1;
        for (int y = y0; y <= y1; ++y) {
            std::uint8_t col = y == y0 ? c["brown_light"] : y == y1 ? c["brown_dark"] : c["brown_mid"];
            if (y > y0 && y < y1 && Noise(x / 4, y, t.seed) > 0.72f) col = c["brown_dark"];
            if (x % 8 == 7 && y > y0) col = c["brown_dark"];  // board joints
            img.Set(x, y, endL || endR ? c["outline"] : col);
        }
        img.Set(x, y0 - 1, c["outline"]);
        img.Set(x, y1 + 1, c["outline"]);
    }
    // Rope lashings near the ends, and moss that grew over the boards.
    auto rope = [&](int x) {
        for (int y = y0 - 1; y <= y1 + 1; ++y) img.Set(x, y, (y % 2) ? c["gold_dark"] : c["brown_light"]);
    };
    if (t.edges.left) rope(3);
    if (t.edges.right) rope(TILE - 4);
    for (int x = 1; x < TILE - 1; ++x)
        if (Noise(x / 3, 2, t.seed) > 0.7f) img.Set(x, y0 - 1, c["moss_mid"]), img.Set(x, y0, c["moss_light"]);
}

// A block of violet crystal, faceted and lit from the top left.
void CrystalBlock(Image& img, const Palette& c) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const bool rim = x == 0 || y == 0 || x == TILE - 1 || y == TILE - 1;
            std::uint8_t col = c["crystal_mid"];
            if (x + y < 12) col = c["crystal_light"];
            if (x - y > 5) col = c["crystal_dark"];
            if (y > 11 && x > 3) col = c["crystal_dark"];
            if (x + y == 6 || x + y == 7) col = c["crystal_hi"];
            img.Set(x, y, rim ? c["outline"] : col);
        }
    img.Set(2, 2, c["crystal_hi"]), img.Set(3, 2, c["crystal_hi"]), img.Set(2, 3, c["crystal_hi"]);
    img.Line(11, 4, 8, 10, c["crystal_light"]);
}

// A shard of crystal from its foot up to its tip; its left half lit.
void Shard(Image& img, const Palette& c, float footX, float footY, float length, float lean, float width) {
    const Vec2 tip{footX + std::sin(lean * DEG) * length, footY - std::cos(lean * DEG) * length};
    const Vec2 side = Vec2{std::cos(lean * DEG), std::sin(lean * DEG)} * (width / 2);
    const Vec2 foot{footX, footY};
    FillPolygon(img, {foot - side, foot - side + (tip - foot) * 0.75f, tip, foot + side + (tip - foot) * 0.75f, foot + side},
                Ramp{c["crystal_hi"], c["crystal_light"], c["crystal_mid"], c["crystal_dark"]});
}

void Crystals(Image& img, const Palette& c, bool small) {
    if (small) {
        Shard(img, c, 6, 16, 7, -15, 3.2f);
        Shard(img, c, 9.5f, 16, 9, 10, 3.6f);
    } else {
        Shard(img, c, 4, 16, 8, -30, 3.5f);
        Shard(img, c, 8, 16, 13, 3, 4.5f);
        Shard(img, c, 12, 16, 7, 32, 3.5f);
    }
    img.Outline(c["outline"]);
    for (int x = 3; x < 13; ++x) img.Set(x, TILE - 1, c["crystal_dark"]);
}

// Sharp stalagmites on a rubble foot (upright) or stalactites from the ceiling (hanging): pale,
// bone-white tips read as danger against the dark rock.
void Spikes(Image& img, const Palette& c, bool hanging) {
    struct Spike {
        float centre, height, half;
    };
    Image up(TILE, TILE);
    for (Spike s : {Spike{3, 11, 2.6f}, Spike{8, 15, 3.2f}, Spike{12.5f, 10, 2.5f}}) {
        for (int y = 0; y < static_cast<int>(s.height); ++y) {
            const float half = s.half * (1.0f - static_cast<float>(y) / s.height);
            for (int x = static_cast<int>(std::floor(s.centre - half + 0.5f)); x < static_cast<int>(std::ceil(s.centre + half - 0.5f)) + 1;
                 ++x) {
                const bool lit = static_cast<float>(x) < s.centre - 0.3f;
                const bool tip = static_cast<float>(y) > s.height * 0.6f;
                up.Set(x, TILE - 1 - y, tip ? (lit ? c["snow_white"] : c["snow_shadow"]) : lit ? c["cave_hi"] : c["cave_light"]);
            }
        }
    }
    for (int x = 0; x < TILE; ++x) up.Set(x, TILE - 1, Noise(x, 0, 77) > 0.5f ? c["cave_mid"] : c["cave_dark"]);
    up.Outline(c["outline"]);
    if (hanging) {
        for (int y = 0; y < TILE; ++y)
            for (int x = 0; x < TILE; ++x) {
                std::uint8_t col = up.At(x, TILE - 1 - y);
                // Turned upside down the light would come from below; swap lit and shaded faces back.
                if (col == c["cave_hi"]) col = c["cave_light"];
                else if (col == c["cave_light"]) col = c["cave_hi"];
                img.Set(x, y, col);
            }
    } else {
        img.Blit(up, 0, 0);
    }
}

// Thin stalactites with a drop of water, hanging from a ceiling above.
void Stalactites(Image& img, const Palette& c) {
    // Duller than the spikes, so only those read as danger.
    const Ramp rock{c["cave_light"], c["cave_mid"], c["cave_mid"], c["cave_dark"]};
    FillPolygon(img, {{1, 0}, {7, 0}, {4.5f, 9}}, rock);
    FillPolygon(img, {{8, 0}, {12, 0}, {10.5f, 5}}, rock);
    FillPolygon(img, {{12, 0}, {15, 0}, {13.5f, 3}}, rock);
    img.Outline(c["outline"]);
    for (int x = 0; x < TILE; ++x)
        if (img.At(x, 0) == c["outline"]) img.Set(x, 0, c["cave_mid"]);  // grown out of the ceiling, not stuck under it
    img.Set(4, 11, c["ice_light"]);
    img.Set(4, 12, c["ice_mid"]);
}

void Mushrooms(Image& img, const Palette& c) {
    const Ramp cap{c["shroom_light"], c["shroom_light"], c["shroom_mid"], c["shroom_dark"]};
    const Ramp stem{c["snow_light"], c["snow_mid"], c["snow_shadow"], c["snow_deep"]};
    struct Cap {
        float x, stemTop, r;
    };
    for (Cap m : {Cap{4, 9, 3.5f}, Cap{10, 11, 2.5f}, Cap{13.5f, 13, 1.8f}}) {
        img.Limb(m.x, 15.5f, m.x, m.stemTop, 1.6f, stem);
        img.FillShape(
            [=](float x, float y) {
                const float nx = (x - m.x) / m.r, ny = (y - m.stemTop) / (m.r * 0.75f);
                return y > m.stemTop + 0.5f ? 1.0f : (std::sqrt(nx * nx + ny * ny) - 1) * m.r;
            },
            m.x, m.stemTop, m.r, cap);
    }
    img.Outline(c["outline"]);
    img.Set(3, 7, c["snow_white"]), img.Set(9, 10, c["snow_white"]);  // glints on the glowing caps
}

// Loose stones and a bone in the dust: a floor decoration.
void Rubble(Image& img, const Palette& c) {
    const Ramp stone{c["cave_hi"], c["cave_light"], c["cave_mid"], c["cave_dark"]};
    img.Ellipse(4, 14.5f, 3, 2, stone);
    img.Ellipse(9, 15, 2, 1.3f, stone);
    img.Limb(10.5f, 13.5f, 14.5f, 14.5f, 1.4f, Ramp{c["snow_white"], c["snow_light"], c["snow_mid"], c["snow_shadow"]});
    img.Outline(c["outline"]);
}

// The dark rock behind the cave's open spaces: no rims, so it fills any area seamlessly.
void BackWall(Image& img, const Palette& c, std::uint32_t seed, bool vein) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const float n = Noise(x, y, seed);
            const int bend = static_cast<int>(std::lround(1.4f * std::sin((static_cast<float>(x) + 0.5f) * 2 * PI / TILE)));
            const bool stratum = (y + bend + 16) % 8 == 3 && Noise(x, y, seed + 2) > 0.4f;
            img.Set(x, y, stratum || n < 0.1f ? c["cavebg_3"] : n > 0.95f ? c["cave_dark"] : c["cavebg_4"]);
        }
    if (!vein) return;
    // A seam of dim crystal glinting in the wall.
    for (int i = 0; i < 14; ++i) {
        const int x = 2 + i, y = 12 - i * 3 / 4 + (i % 3 == 0 ? 1 : 0);
        img.Set(x - 1, y, c["crystal_dim"]);
        img.Set(x, y, i % 4 == 1 ? c["crystal_light"] : c["crystal_mid"]);
    }
}

}  // namespace

void DrawCaveTiles(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const Palette& c = palette;
    DrawTileSet(source, "cave",
                {
                    {"ground", [&](Image& img, const TileInfo& t) { Ground(img, c, t, false); }},
                    {"deep", [&](Image& img, const TileInfo& t) { Ground(img, c, t, true); }},
                    {"platform", [&](Image& img, const TileInfo& t) { Ledge(img, c, t); }},
                    {"block", [&](Image& img, const TileInfo&) { CrystalBlock(img, c); }},
                    {"crystals", [&](Image& img, const TileInfo&) { Crystals(img, c, false); }},
                    {"smallcrystals", [&](Image& img, const TileInfo&) { Crystals(img, c, true); }},
                    {"spikes", [&](Image& img, const TileInfo&) { Spikes(img, c, false); }},
                    {"ceilingspikes", [&](Image& img, const TileInfo&) { Spikes(img, c, true); }},
                    {"stalactites", [&](Image& img, const TileInfo&) { Stalactites(img, c); }},
                    {"mushrooms", [&](Image& img, const TileInfo&) { Mushrooms(img, c); }},
                    {"rubble", [&](Image& img, const TileInfo&) { Rubble(img, c); }},
                    {"wall", [&](Image& img, const TileInfo& t) { BackWall(img, c, t.seed, false); }},
                    {"wallcrystal", [&](Image& img, const TileInfo& t) { BackWall(img, c, t.seed, true); }},
                },
                palette, atlas);
}

}  // namespace artgen
