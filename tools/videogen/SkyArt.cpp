/*
 * Paints the sky sprites pixel by pixel and adds them to the atlas. The dawn is a vertical
 * gradient dithered between palette colours with clouds set over it; sun and moon share one
 * routine that fills a disc with rings, and the moon then gets spots and a shadow on top.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Palette.h"
#include "tools/videogen/Dither.h"
#include "tools/videogen/SceneryArt.h"

namespace videogen {

using artgen::Image;
using artgen::Palette;

namespace {

// Sunrise: night blue high up, through pale blue, into gold and orange at the horizon.
Image Dawn(const Palette& c) {
    // Each stop is the row where its colour is pure. Rows must increase, since the search below
    // walks forward and divides by the gap between neighbours.
    const std::vector<std::pair<float, std::string>> stops{{0, "sky_2"},       {30, "sky_3"},   {55, "sky_4"},
                                                           {75, "sky_5"},      {92, "sky_6"},   {106, "snow_light"},
                                                           {118, "gold_hi"},   {132, "fire_yellow"}, {160, "fire_orange"}};
    Image img(320, 180);
    for (int y = 0; y < 180; ++y) {
        size_t i = 0;
        while (i + 2 < stops.size() && static_cast<float>(y) >= stops[i + 1].first) ++i;
        // Row 40 lies between the stops at 30 and 55, so f is 0.4 and pixels whose Bayer value is
        // below that take the lower stop's colour. Below row 160, f stays at 1.
        const float f = std::min(1.0f, (static_cast<float>(y) - stops[i].first) / (stops[i + 1].first - stops[i].first));
        for (int x = 0; x < 320; ++x) img.Set(x, y, f > Bayer(x, y) ? c[stops[i + 1].second] : c[stops[i].second]);
    }
    // Long thin clouds lit from below by the low sun.
    const struct {
        float x, y, length;
    } clouds[] = {{40, 58, 70}, {150, 44, 90}, {250, 70, 60}, {96, 92, 54}, {210, 104, 80}};
    for (const auto& k : clouds) {
        const float half = k.length / 2;
        for (int x = static_cast<int>(k.x - half); x <= static_cast<int>(k.x + half); ++x) {
            const float u = (static_cast<float>(x) - k.x) / half;
            // A half-ellipse profile with a small ripple along it. At the tips the result rounds
            // to 0 and nothing is drawn; the max keeps rounding from putting a negative number
            // under the root.
            const int thick = static_cast<int>(std::lround(3.2f * std::sqrt(std::max(0.0f, 1 - u * u)) + 0.4f * std::sin(static_cast<float>(x) * 0.7f)));
            // Rows are stacked upwards from the cloud's base, so the bright colour lands on its
            // underside.
            for (int d = 0; d < thick; ++d) img.Set(x, static_cast<int>(k.y) - d, d == 0 ? c["fire_yellow"] : d == 1 ? c["red_hi"] : c["sky_5"]);
        }
    }
    return img;
}

// Rings must be listed with falling inner edges and end at 0, or the middle stays transparent.
Image Disc(int size, float radius, const std::vector<std::pair<float, std::uint8_t>>& rings) {
    Image img(size, size);
    const float centre = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances run from pixel centres, which keeps the disc symmetrical about the middle
            // of an even-sized image.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            if (d > radius) continue;
            // Rings from the rim inwards: the first whose inner edge the pixel lies beyond.
            for (const auto& [inner, color] : rings)
                if (d >= inner) {
                    img.Set(x, y, color);
                    break;
                }
        }
    return img;
}

Image Moon(const Palette& c) {
    Image img = Disc(22, 10, {{9, c["snow_mid"]}, {0, c["snow_light"]}});
    // Maria and a shaded limb away from the sun that is not there.
    for (auto [x, y, r] : {std::tuple{8.0f, 9.0f, 2.6f}, std::tuple{14.0f, 13.0f, 2.0f}, std::tuple{11.0f, 15.5f, 1.4f}})
        for (int j = 0; j < 22; ++j)
            for (int i = 0; i < 22; ++i)
                if (img.At(i, j) && std::hypot(static_cast<float>(i) + 0.5f - x, static_cast<float>(j) + 0.5f - y) < r) img.Set(i, j, c["snow_mid"]);
    // Shades what lies more than 11.5 from a point up and right of the centre, leaving a dark
    // crescent at the lower left. It runs after the spots, so it covers them where they meet.
    for (int j = 0; j < 22; ++j)
        for (int i = 0; i < 22; ++i)
            if (img.At(i, j) && std::hypot(static_cast<float>(i) + 0.5f - 14, static_cast<float>(j) + 0.5f - 8) > 11.5f) img.Set(i, j, c["snow_shadow"]);
    return img;
}

}  // namespace

void DrawSkies(const Palette& c, artgen::AtlasBuilder& atlas) {
    atlas.Add("dawn", Dawn(c), 0, 0);
    // The last two numbers are half the image size, the disc's centre, as for the moon below.
    atlas.Add("sun", Disc(24, 11, {{10, c["gold_hi"]}, {0, c["fire_white"]}}), 12, 12);
    atlas.Add("moon", Moon(c), 11, 11);
}

}  // namespace videogen
