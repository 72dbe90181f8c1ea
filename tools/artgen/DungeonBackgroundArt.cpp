#include "tools/artgen/DungeonBackgroundArt.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Backdrop.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// The farther hall seen through the arches: large blocks, 16x8, darker than anything in front and
// fading into the dark towards the vault.
Image Wall(const Palette& c, int w, int h, std::uint32_t seed) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        const float light = static_cast<float>(y) / static_cast<float>(h);  // 0 at the top, 1 at the floor
        for (int x = 0; x < w; ++x) {
            const int course = y / 8, shifted = x + (course % 2) * 8;
            const bool mortar = y % 8 == 7 || shifted % 16 == 15;
            const float tone = Noise(shifted / 16, course, seed);
            std::uint8_t face = light + tone * 0.3f > Bayer(x, y) * 0.6f + 0.6f ? c["dbg_2"] : c["dbg_1"];
            if (!mortar && (y % 8 == 0) && light > 0.6f && tone > 0.3f) face = c["dbg_2"];
            img.Set(x, y, mortar ? c["dbg_0"] : face);
        }
    }
    return img;
}

// A warm halo of torchlight on the stone around (x, y), dithered out over an ellipse.
void Glow(Image& img, int x, int y, float rx, float ry, const Palette& c) {
    const int r = static_cast<int>(std::max(rx, ry));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int px = ((x + dx) % img.width() + img.width()) % img.width(), py = y + dy;
            const std::uint8_t under = img.At(px, py);
            if (under == 0 || under == c["dbg_0"]) continue;
            const float d = std::hypot(static_cast<float>(dx) / rx, static_cast<float>(dy) / ry);
            if (d >= 1) continue;
            if (d < 0.35f) img.Set(px, py, Bayer(px, py) < (0.35f - d) * 4 ? c["glow_warm"] : c["glow_dim"]);
            else if (d < 0.6f) img.Set(px, py, c["glow_dim"]);
            else if (Bayer(px, py) < (1 - d) * 1.6f) img.Set(px, py, c["glow_dim"]);
        }
}

void Flame(Image& img, int x, int y, const Palette& c) {
    img.Rect(x - 1, y + 2, 3, 1, c["steel_dark"]);
    img.Rect(x, y + 3, 1, 3, c["brown_mid"]);
    img.Set(x, y - 2, c["fire_orange"]);
    img.Set(x - 1, y - 1, c["fire_orange"]), img.Set(x, y - 1, c["fire_yellow"]), img.Set(x + 1, y - 1, c["fire_red"]);
    img.Set(x - 1, y, c["fire_yellow"]), img.Set(x, y, c["fire_white"]), img.Set(x + 1, y, c["fire_orange"]);
    img.Set(x, y + 1, c["fire_yellow"]);
}

// Pillars joined by round arches; through the openings the farther hall (the wall layer) shows.
Image Arches(const Palette& c, int w, int h, std::uint32_t seed, int count) {
    Image img(w, h);
    const int span = w / count, pillar = 14, springY = 62, floorY = h - 14;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int local = x % span;  // 0 at a pillar's left edge
            const float mid = static_cast<float>(pillar + span) / 2;
            const float radius = static_cast<float>(span - pillar) / 2;
            const float dx = static_cast<float>(local) + 0.5f - mid, dy = static_cast<float>(y) + 0.5f - static_cast<float>(springY);
            const bool inPillar = local < pillar;
            const bool opening = !inPillar && y < floorY && (y >= springY || dx * dx + dy * dy < radius * radius);
            const bool ring = !inPillar && !opening && dx * dx + dy * dy < (radius + 3) * (radius + 3);
            // Through the openings the hall beyond shows: the layer is clear there.
            if (opening) continue;
            const int course = y / 6;
            const bool mortar =
                y % 6 == 5 || (inPillar && (local + (course % 2) * 7) % 14 == 13) || (!inPillar && (x + (course % 2) * 10) % 20 == 19);
            std::uint8_t col = mortar ? c["dbg_2"] : c["dbg_3"];
            if (inPillar && local < 2) col = c["dbg_4"];           // lit left face
            if (inPillar && local > pillar - 3) col = c["dbg_2"];  // shaded right face
            if (ring) col = dx < 0 ? c["dbg_4"] : c["dbg_3"];      // the arch's voussoirs
            if (ring && static_cast<int>(std::atan2(dy, dx) * 6) % 2 == 0 && dx * dx + dy * dy > (radius + 2.3f) * (radius + 2.3f))
                col = c["dbg_2"];
            img.Set(x, y, col);
        }
    // A torch on every other pillar, with its light spilling over the stone.
    for (int i = 0; i < count; i += 2) {
        const int x = i * span + pillar / 2, y = springY + 24 + static_cast<int>(Noise(i, 1, seed) * 6);
        Glow(img, x, y, static_cast<float>(pillar) / 2 + 1, 16, c);  // a pillar's width: the stone around it is far behind
        Flame(img, x, y, c);
    }
    LightEdges(img, c["dbg_4"], c["dbg_1"], 1, true);
    return img;
}

// Chains of different lengths hanging from the vault, some with a hook or a cage.
Image Chains(const Palette& c, int w, int h, std::uint32_t seed, int count) {
    Image img(w, h);
    for (int i = 0; i < count; ++i) {
        const int x =
            static_cast<int>((static_cast<float>(i) + 0.2f + Noise(i, 1, seed) * 0.6f) * static_cast<float>(w) / static_cast<float>(count));
        const int length = 30 + static_cast<int>(Noise(i, 2, seed) * 70);
        for (int y = 0; y < length; ++y) {
            const int phase = y % 6;
            if (phase < 4) {
                img.Set(x - 1, y, phase == 0 || phase == 3 ? c["dbg_4"] : c["steel_deep"]);
                img.Set(x + 1, y, phase == 0 || phase == 3 ? c["dbg_4"] : c["outline"]);
                if (phase == 0 || phase == 3) img.Set(x, y, c["steel_deep"]);
            } else {
                img.Set(x, y, c["steel_dark"]);
            }
        }
        const float kind = Noise(i, 3, seed);
        if (kind > 0.65f) {
            // A hanging cage.
            const int top = length, bottom = length + 22;
            for (int y = top; y <= bottom; ++y)
                for (int dx = -6; dx <= 6; ++dx) {
                    const bool bar = dx % 3 == 0 || y == top || y == bottom || y == top + 1;
                    const bool inside = y > top + 1 || std::abs(dx) < 5;
                    if (bar && inside) img.Set(x + dx, y, dx < 0 ? c["steel_dark"] : c["steel_deep"]);
                }
        } else if (kind > 0.3f) {
            img.Set(x, length, c["steel_dark"]), img.Set(x, length + 1, c["steel_dark"]), img.Set(x - 1, length + 2, c["steel_dark"]);
            img.Set(x - 2, length + 1, c["steel_dark"]), img.Set(x + 1, length + 2, c["steel_deep"]);
        }
    }
    img.Outline(c["outline"]);
    return img;
}

}  // namespace

void DrawDungeonBackground(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const int w = source.at("width").get<int>(), h = source.at("height").get<int>();
    const auto seed = source.at("seed").get<std::uint32_t>();
    atlas.Add("wall", Wall(palette, w, h, seed), 0, h);
    atlas.Add("arches", Arches(palette, w, h, seed + 10, source.at("arches").get<int>()), 0, h);
    atlas.Add("chains", Chains(palette, w, h, seed + 20, source.at("chains").get<int>()), 0, h);
}

}  // namespace artgen
