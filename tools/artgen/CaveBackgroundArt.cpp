#include "tools/artgen/CaveBackgroundArt.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Backdrop.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// Darkness with faint blotches of rock; darkest high up where the roof disappears.
Image Wall(const Palette& c, int w, int h, std::uint32_t seed) {
    Image img(w, h);
    Gradient(img, 0, h, {c["cavebg_0"], c["cavebg_1"], c["cavebg_2"], c["cavebg_1"]}, 0.9f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float blot = 0.65f * WrappedNoise2(fx, fy, w, 32, seed) + 0.35f * WrappedNoise2(fx, fy, w, 16, seed + 50);
            if (blot > 0.5f && Bayer(x, y) < (blot - 0.5f) * 4) img.Set(x, y, c["cavebg_2"]);
            else if (blot < 0.3f && Bayer(x, y) < (0.3f - blot) * 4) img.Set(x, y, c["cavebg_0"]);
        }
    return img;
}

// A tapering spike of rock from `base` (on the roof or the floor) towards `tipY`.
void Spire(Image& img, float x, float base, float tipY, float width, const Ramp& ramp) {
    const float dir = tipY > base ? 1.0f : -1.0f;
    const float len = std::abs(tipY - base);
    FillPolygon(img,
                {{x - width / 2, base - dir * 2},
                 {x + width / 2, base - dir * 2},
                 {x + width * 0.18f, base + dir * len * 0.6f},
                 {x, tipY},
                 {x - width * 0.22f, base + dir * len * 0.55f}},
                ramp);
}

// A roof and a floor with columns between them, each outline wandering over the width.
Image Formations(const Palette& c, int w, int h, std::uint32_t seed, bool near) {
    // Drawn one width in on a strip three widths wide, then folded, so shapes at either end wrap.
    Image wide(w * 3, h);
    const float o = static_cast<float>(w);
    // Flat silhouettes, lit along their edges afterwards: the far rock barely lifts from the dark.
    const std::uint8_t fill = near ? c["cavebg_4"] : c["cavebg_3"];
    const Ramp rock{fill, fill, fill, fill};
    const std::uint8_t lit = fill;
    // Roof and floor bands, lit along their lower and upper edges.
    for (int x = 0; x < w; ++x) {
        const float fx = static_cast<float>(x);
        const int roof = static_cast<int>((near ? 10.0f : 24.0f) + WrappedNoise(fx, w, 40, seed) * (near ? 22 : 18) +
                                          WrappedNoise(fx, w, 10, seed + 1) * 6);
        const int floor = h - static_cast<int>((near ? 8.0f : 26.0f) + WrappedNoise(fx, w, 32, seed + 2) * (near ? 16 : 20) +
                                               WrappedNoise(fx, w, 8, seed + 3) * 5);
        for (int y = 0; y < roof; ++y) wide.Set(x + w, y, y >= roof - 1 ? lit : fill);
        for (int y = floor; y < h; ++y) wide.Set(x + w, y, y <= floor ? lit : fill);
    }
    // Spires hang from the roof and rise from the floor.
    const int spires = near ? 13 : 16;
    for (int i = 0; i < spires; ++i) {
        const float x = o + (static_cast<float>(i) + Noise(i, 1, seed) * 0.8f) * static_cast<float>(w) / static_cast<float>(spires);
        const bool hang = Noise(i, 2, seed) > (near ? 0.35f : 0.5f);
        const float len = (near ? 24 : 22) + Noise(i, 3, seed) * (near ? 50 : 35);
        const float width = (near ? 10 : 8) + Noise(i, 4, seed) * (near ? 16 : 8);
        if (hang) Spire(wide, x, near ? 18 : 30, (near ? 18 : 30) + len, width, rock);
        else
            Spire(wide, x, static_cast<float>(h) - (near ? 12 : 32), static_cast<float>(h) - (near ? 12 : 32) - len * 0.7f, width * 1.2f,
                  rock);
    }
    // Columns where a stalactite met a stalagmite long ago.
    for (int i = 0; i < (near ? 1 : 3); ++i) {
        const float x = o + (static_cast<float>(i) + 0.3f + Noise(i, 9, seed) * 0.4f) * static_cast<float>(w) / 3;
        const float waist = (near ? 9 : 4) + Noise(i, 10, seed) * 3;
        wide.FillShape(
            [=](float px, float py) {
                const float t = py / static_cast<float>(h);
                const float half = waist + 14 * std::pow(std::abs(t - 0.5f) * 2, 2.2f);
                return std::abs(px - x) - half;
            },
            x, static_cast<float>(h) / 2, 14, rock);
    }
    Image img = Wrapped(wide, w, w);
    LightEdges(img, near ? c["cave_mid"] : c["cavebg_4"], near ? c["cave_deep"] : c["cavebg_2"], near ? 2 : 1, true);
    // A few strata lines across the near rock.
    if (near)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (img.At(x, y) == fill &&
                    (y + static_cast<int>(3 * std::sin(static_cast<float>(x) * 6.2831853f * 4 / static_cast<float>(w)))) % 9 == 0 &&
                    Noise(x, y, seed) > 0.3f)
                    img.Set(x, y, c["cave_deep"]);
    // Crystals glow in the rock, with a dithered halo on the near layer.
    const int glows = near ? 8 : 12;
    std::vector<std::pair<int, int>> placed;
    for (int i = 0; i < glows; ++i) {
        // In rock, and on the near layer within the middle of the view, where tiles seldom cover it.
        int x = 0, y = 0;
        for (int tries = 0; tries < 64; ++tries) {
            x = static_cast<int>(Noise(i, 20 + tries, seed) * static_cast<float>(w));
            y = static_cast<int>((near ? 0.2f + Noise(i, 90 + tries, seed) * 0.6f : Noise(i, 90 + tries, seed)) * static_cast<float>(h));
            bool apart = true;
            for (auto [px, py] : placed) apart = apart && std::abs(px - x) + std::abs(py - y) > 40;
            if (img.At(x, y) != 0 && img.At(x, y - 3) != 0 && apart) break;
        }
        placed.push_back({x, y});
        if (img.At(x, y) == 0) continue;
        if (near) {
            // A dithered halo, brighter towards the stones, then the stones themselves.
            for (int dy = -12; dy <= 12; ++dy)
                for (int dx = -12; dx <= 12; ++dx) {
                    const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                    const int px = (x + dx + w) % w, py = y + dy;
                    if (d >= 12 || img.At(px, py) == 0) continue;
                    if (d < 5 && Bayer(px, py) < (5 - d) / 4) img.Set(px, py, c["crystal_dark"]);
                    else if (Bayer(px, py) < (12 - d) / 12) img.Set(px, py, c["crystal_dim"]);
                }
            // Shards fanning out from one foot: {offset, lean in pixels over its length, length}.
            const int shards[][3] = {{0, 0, 6}, {-1, -2, 4}, {1, 2, 4}, {-2, -2, 2}};
            for (auto [sx, lean, len] : shards)
                for (int k = 0; k < len; ++k) {
                    const int px = (x + sx + lean * k / len + w) % w, py = y + 1 - k;
                    img.Set(px, py, k == len - 1 ? c["crystal_hi"] : sx <= 0 ? c["crystal_light"] : c["crystal_mid"]);
                }
        } else {
            img.Set(x, y, Noise(i, 22, seed) > 0.5f ? c["crystal_mid"] : c["shroom_dark"]);
        }
    }
    return img;
}

}  // namespace

void DrawCaveBackground(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const int w = source.at("width").get<int>(), h = source.at("height").get<int>();
    const auto seed = source.at("seed").get<std::uint32_t>();
    atlas.Add("wall", Wall(palette, w, h, seed), 0, h);
    atlas.Add("far", Formations(palette, w, h, seed + 10, false), 0, h);
    atlas.Add("near", Formations(palette, w, h, seed + 20, true), 0, h);
}

}  // namespace artgen
