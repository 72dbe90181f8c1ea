#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"
#include "tools/videogen/Dither.h"
#include "tools/videogen/SceneryArt.h"

namespace videogen {

using artgen::Image;
using artgen::Noise;
using artgen::Palette;
using artgen::Ramp;
using artgen::Vec2;

namespace {

// A cluster of ice crystals growing from (x, y), leaning out by `lean` degrees. Drawn on a small
// canvas of its own and laid on, so it costs its own size rather than the whole picture's.
void Crystals(Image& img, const Palette& c, float x, float y, float size, float lean, std::uint32_t seed) {
    const Ramp ice{c["snow_white"], c["ice_light"], c["ice_mid"], c["snow_deep"]};
    const int reach = static_cast<int>(std::ceil(size * 1.4f)) + 2;
    Image cluster(2 * reach, 2 * reach);
    const Vec2 origin{static_cast<float>(reach) + (x - std::floor(x)), static_cast<float>(reach) + (y - std::floor(y))};
    for (int i = 0; i < 4; ++i) {
        const float angle = lean + (Noise(i, 0, seed) - 0.5f) * 70;
        const float length = size * (0.5f + Noise(i, 1, seed) * 0.6f), width = size * 0.22f;
        const Vec2 base = origin + Vec2{(Noise(i, 2, seed) - 0.5f) * size * 0.6f, 0};
        const Vec2 dir = artgen::Heading(angle), side{-dir.y, dir.x};
        artgen::FillPolygon(cluster, {base - side * width, base + dir * (length * 0.8f) - side * (width * 0.7f), base + dir * length,
                                      base + dir * (length * 0.8f) + side * (width * 0.7f), base + side * width},
                            ice);
    }
    img.Blit(cluster, static_cast<int>(std::floor(x)) - reach, static_cast<int>(std::floor(y)) - reach);
}

// Icicles hanging from row `y` between x0 and x1.
void Icicles(Image& img, const Palette& c, int x0, int x1, int y, int longest, std::uint32_t seed) {
    for (int x = x0; x <= x1; x += 2) {
        const int length = 1 + static_cast<int>(Noise(x, y, seed) * static_cast<float>(longest));
        for (int d = 0; d < length; ++d) img.Set(x, y + d, d + 1 >= length ? c["ice_mid"] : d == 0 ? c["snow_white"] : c["ice_light"]);
    }
}

Image Gate(const Palette& c) {
    constexpr int W = 180, H = 140;
    Image img(W, H);
    // The cliff: a jagged mass of stone, cracked and speckled, the door cut into its foot.
    const std::vector<Vec2> outline{{0, H}, {0, 44}, {12, 30}, {26, 36}, {44, 12}, {58, 22}, {78, 2}, {96, 18}, {112, 8},
                                    {132, 28}, {148, 20}, {166, 40}, {W, 56}, {W, H}};
    const Ramp rock{c["stone_light"], c["stone_mid"], c["stone_dark"], c["stone_deep"]};
    artgen::FillPolygon(img, outline, rock);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!img.At(x, y)) continue;
            const float n = Noise(x / 3, y / 2, 21);
            if (n > 0.93f) img.Set(x, y, c["stone_deep"]);
            else if (n < 0.04f) img.Set(x, y, c["stone_light"]);
        }
    // Snow on every ledge: the top few pixels of each column.
    for (int x = 0; x < W; ++x) {
        int top = 0;
        while (top < H && !img.At(x, top)) ++top;
        const int depth = 2 + static_cast<int>(Noise(x / 4, 0, 22) * 3);
        for (int d = 0; d < depth && top + d < H; ++d) img.Set(x, top + d, d == 0 ? c["snow_white"] : d + 1 == depth ? c["snow_shadow"] : c["snow_light"]);
    }
    // The doorway: an arch of dressed stone around a dark passage breathing cold blue light.
    const float cx = 92, bottom = H - 6, half = 21, spring = bottom - 34;
    auto insideArch = [&](float x, float y, float grow) {
        if (y > bottom + grow || std::abs(x - cx) > half + grow) return false;
        return y >= spring || std::hypot(x - cx, y - spring) <= half + grow;
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            if (insideArch(fx, fy, 0)) {
                // Brightest low in the middle, fading into the dark towards the arch.
                const float glow = 1 - std::hypot((fx - cx) / (half * 1.3f), (fy - bottom) / 42.0f);
                const std::uint8_t bands[] = {c["stone_deep"], c["sky_0"], c["sky_1"], c["snow_deep"], c["ice_mid"], c["ice_light"]};
                const float t = std::clamp(glow, 0.0f, 0.999f) * 6;
                const int band = static_cast<int>(t);
                img.Set(x, y, (t - static_cast<float>(band)) > Bayer(x, y) && band < 5 ? bands[band + 1] : bands[band]);
            } else if (insideArch(fx, fy, 6)) {
                // Voussoirs: blocks laid around the curve, then along the jambs.
                const float a = fy < spring ? std::atan2(fy - spring, fx - cx) : (fx < cx ? -3.1416f - (fy - spring) / 12 : (fy - spring) / 12);
                const int block = static_cast<int>(std::floor(a * 4.5f));
                const bool joint = std::abs(a * 4.5f - std::round(a * 4.5f)) < 0.08f || std::abs(std::hypot(fx - cx, fy - spring) - half - 3) < 0.5f;
                img.Set(x, y, joint ? c["stone_deep"] : (block & 1) ? c["stone_light"] : c["stone_mid"]);
            }
        }
    Icicles(img, c, static_cast<int>(cx - half), static_cast<int>(cx + half), static_cast<int>(spring - half) + 1, 7, 23);
    // A frost rune over the keystone.
    for (auto [x, y] : {std::pair{92, 14}, {91, 15}, {93, 15}, {92, 16}, {90, 17}, {94, 17}, {92, 18}, {92, 19}})
        img.Set(x, y + static_cast<int>(spring - half) - 12, c["ice_light"]);
    // Two worn steps, then crystals that grew out of the rock on either side.
    for (int s = 0; s < 2; ++s)
        for (int x = static_cast<int>(cx - half - 6 - s * 5); x <= static_cast<int>(cx + half + 6 + s * 5); ++x) {
            const int y = static_cast<int>(bottom) + s * 3;
            img.Set(x, y, c["snow_light"]);
            img.Set(x, y + 1, c["stone_mid"]);
            img.Set(x, y + 2, c["stone_dark"]);
        }
    Crystals(img, c, cx - half - 16, H - 2, 22, -25, 24);
    Crystals(img, c, cx + half + 18, H - 2, 26, 20, 25);
    Crystals(img, c, 20, H - 2, 14, -10, 26);
    img.Outline(c["outline"]);
    return img;
}

Image Lair(const Palette& c) {
    constexpr int W = 320, H = 180, FLOOR = 150;
    Image img(W, H);
    // Back wall of stone blocks, each row offset by half a block; a few stones a shade lighter.
    for (int y = 0; y < FLOOR; ++y)
        for (int x = 0; x < W; ++x) {
            const int row = y / 10, shift = (row & 1) * 9, bx = (x + shift) / 18;
            const bool joint = y % 10 == 9 || (x + shift) % 18 == 17;
            const bool rim = y % 10 == 0 || (x + shift) % 18 == 0;
            const float n = Noise(bx, row, 31);
            std::uint8_t k = n > 0.75f ? c["stone_mid"] : c["stone_dark"];
            if (rim && !joint) k = n > 0.75f ? c["stone_light"] : c["stone_mid"];
            if (joint) k = c["stone_deep"];
            // The hall darkens towards its ceiling.
            if (static_cast<float>(y) < 60 && Bayer(x, y) > static_cast<float>(y) / 60.0f) k = c["stone_deep"];
            img.Set(x, y, k);
        }
    // Pillars with blue frost flames in iron braziers.
    const Ramp pillar{c["stone_light"], c["stone_mid"], c["stone_dark"], c["stone_deep"]};
    const Ramp iron{c["steel_dark"], c["steel_dark"], c["steel_deep"], c["outline"]};
    const Ramp flame{c["snow_white"], c["ice_light"], c["ice_mid"], c["snow_deep"]};
    for (int left : {12, 104, 276}) {
        // Each pillar on a strip of its own, 32 pixels wide, laid on the wall.
        Image column(32, H);
        const float px = 16;
        column.Limb(px, 0, px, FLOOR, 20, pillar);
        column.Limb(px - 13, 10, px + 13, 10, 6, pillar);
        column.Limb(px - 13, FLOOR - 4, px + 13, FLOOR - 4, 7, pillar);
        column.Limb(px - 9, 72, px + 9, 72, 4, iron);
        column.Limb(px - 6, 72, px - 9, 66, 2, iron);
        column.Limb(px + 6, 72, px + 9, 66, 2, iron);
        column.Ellipse(px, 62, 5, 8, flame);
        column.Ellipse(px, 65, 2.5f, 4, {c["snow_white"], c["snow_white"], c["ice_light"], c["ice_light"]});
        column.Outline(c["outline"]);
        img.Blit(column, left, 0);
    }
    // The floor: flagstones lit by the cold light, rimed along the wall.
    for (int y = FLOOR; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int row = (y - FLOOR) / 8, shift = (row & 1) * 12;
            const bool joint = (y - FLOOR) % 8 == 7 || (x + shift) % 24 == 23;
            std::uint8_t k = joint ? c["stone_deep"] : Noise((x + shift) / 24, row, 32) > 0.5f ? c["stone_mid"] : c["stone_dark"];
            if (y < FLOOR + 2) k = y == FLOOR ? c["snow_mid"] : c["snow_shadow"];
            img.Set(x, y, k);
        }
    // Frost creeping down from the ceiling and up from the floor; ice grown around the lord's place.
    Icicles(img, c, 0, W - 1, 0, 9, 33);
    Crystals(img, c, 210, FLOOR + 1, 30, -30, 34);
    Crystals(img, c, 300, FLOOR + 1, 34, 25, 35);
    Crystals(img, c, 160, FLOOR + 1, 16, 0, 36);
    Crystals(img, c, 60, FLOOR + 1, 12, -20, 37);
    return img;
}

}  // namespace

void DrawDungeon(const Palette& c, artgen::AtlasBuilder& atlas) {
    atlas.Add("gate", Gate(c), 90, 140);
    atlas.Add("lair", Lair(c), 0, 0);
}

}  // namespace videogen
