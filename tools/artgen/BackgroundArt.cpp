#include "tools/artgen/BackgroundArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

constexpr float TAU = 6.2831853f;

// A 4x4 ordered dither threshold: blends two palette bands without new colours, and repeats every
// 4 pixels, so any layer width that is a multiple of 4 still tiles.
float Bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (static_cast<float>(m[y & 3][x & 3]) + 0.5f) / 16.0f;
}

Image Sky(const Palette& c, int w, int h, std::uint32_t seed) {
    const std::vector<std::uint8_t> bands{c["sky_0"], c["sky_1"], c["sky_2"], c["sky_3"], c["sky_4"], c["sky_5"], c["sky_6"]};
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        // Darker high up, pale at the horizon; the bands get narrower towards the horizon.
        const float t = std::pow(static_cast<float>(y) / static_cast<float>(h - 1), 1.4f) * static_cast<float>(bands.size() - 1);
        const int band = std::min(static_cast<int>(t), static_cast<int>(bands.size()) - 2);
        const float f = t - static_cast<float>(band);
        for (int x = 0; x < w; ++x) img.Set(x, y, f > Bayer(x, y) ? bands[band + 1] : bands[band]);
    }
    // Stars in the dark upper sky.
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x)
            if (Noise(x, y, seed) > 0.9965f) img.Set(x, y, Noise(x, y, seed + 1) > 0.5f ? c["snow_white"] : c["sky_6"]);
    return img;
}

// A height field that repeats over the width: whole waves only.
float Ridge(int x, int w, std::uint32_t seed, const std::vector<std::pair<int, float>>& waves) {
    float h = 0;
    const float u = static_cast<float>(x) / static_cast<float>(w);
    for (size_t i = 0; i < waves.size(); ++i) {
        const float phase = Noise(static_cast<int>(i), 0, seed) * TAU;
        // Folded sines give sharp peaks instead of round hills.
        h += waves[i].second * (1 - std::abs(std::sin(u * TAU * static_cast<float>(waves[i].first) * 0.5f + phase)));
    }
    return h;
}

Image Mountains(const Palette& c, int w, int h, std::uint32_t seed) {
    Image img(w, h);
    const std::vector<std::pair<int, float>> waves{{2, 34}, {3, 20}, {7, 9}, {13, 4}};
    std::vector<float> top(w);
    for (int x = 0; x < w; ++x) top[x] = static_cast<float>(h) - 18 - Ridge(x, w, seed, waves);
    // Every column belongs to the peak its slope climbs to. A ridge runs down from each peak, slanting
    // away from the light: left of it the face is lit, right of it in shade.
    std::vector<int> peakOf(w);
    for (int x = 0; x < w; ++x) {
        int p = x;
        for (int guard = 0; guard < w; ++guard) {
            const int l = (p + w - 1) % w, r = (p + 1) % w;
            if (top[l] < top[p] && top[l] <= top[r]) p = l;
            else if (top[r] < top[p]) p = r;
            else break;
        }
        peakOf[x] = p;
    }
    for (int x = 0; x < w; ++x) {
        const int peak = peakOf[x];
        // Distance from the peak, measured the short way round the repeating strip.
        int dx = x - peak;
        if (dx > w / 2) dx -= w;
        if (dx < -w / 2) dx += w;
        const float snowDepth = 7 + 3 * std::sin(static_cast<float>(x) * 0.35f) + 2 * std::sin(static_cast<float>(x) * 0.9f + 1);
        for (int y = static_cast<int>(std::ceil(top[x])); y < h; ++y) {
            const float below = static_cast<float>(y) - top[peak];
            const float ridge = below * 0.35f + 1.5f * std::sin(static_cast<float>(y) * 0.5f + static_cast<float>(peak));
            const bool lit = static_cast<float>(dx) < ridge;
            const float depth = static_cast<float>(y) - top[x];
            const bool snow = top[x] < static_cast<float>(h) * 0.6f && depth < snowDepth * (static_cast<float>(h) * 0.6f - top[x]) / 12;
            std::uint8_t col;
            if (snow) col = lit ? c["mount_snowhi"] : c["mount_snow"];
            else col = lit ? c["mount_light"] : c["mount_mid"];
            // Haze thickens towards the foot of the range.
            if (static_cast<float>(y) > static_cast<float>(h) - 16 && Bayer(x, y) < (static_cast<float>(y) - static_cast<float>(h) + 16) / 16)
                col = c["mount_dark"];
            img.Set(x, y, col);
        }
    }
    return img;
}

void Pine(Image& img, const Palette& c, float x, float base, float height) {
    const Ramp needles{c["pine_light"], c["pine_light"], c["pine_mid"], c["pine_dark"]};
    const Ramp snow{c["snow_white"], c["snow_light"], c["snow_mid"], c["snow_shadow"]};
    img.Rect(static_cast<int>(x) - 1, static_cast<int>(base - 4), 2, 4, c["brown_dark"]);
    const int tiers = std::max(3, static_cast<int>(height / 8));
    for (int t = 0; t < tiers; ++t) {
        const float f = static_cast<float>(t) / static_cast<float>(tiers);
        const float tierBase = base - 3 - f * (height - 6);
        const float halfWidth = (1 - f) * height * 0.28f + 2;
        const float tierTop = tierBase - height / static_cast<float>(tiers) * 1.6f;
        FillPolygon(img, {{x, tierTop}, {x + halfWidth, tierBase}, {x - halfWidth, tierBase}}, needles);
        // Snow resting on the upper edge of each tier, heavier on the lit left.
        FillPolygon(img, {{x, tierTop}, {x + halfWidth * 0.35f, tierTop + (tierBase - tierTop) * 0.4f},
                          {x - halfWidth * 0.8f, tierBase - 0.5f}, {x - halfWidth * 0.6f, tierBase - 2.0f}},
                    snow);
    }
}

Image Pines(const Palette& c, int w, int h, std::uint32_t seed, int count) {
    // Drawn three times side by side and cut from the middle, so trees near the edges wrap round.
    Image wide(w * 3, h);
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i) + 0.2f + Noise(i, 7, seed) * 0.6f) * static_cast<float>(w) / static_cast<float>(count);
        const float height = 26 + Noise(i, 8, seed) * 30;
        const float base = static_cast<float>(h) - 6 - Noise(i, 9, seed) * 6;
        for (int copy = 0; copy < 3; ++copy) Pine(wide, c, x + static_cast<float>(copy * w), base, height);
    }
    wide.Outline(c["pine_deep"]);
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.Set(x, y, wide.At(x + w, y));
    // Rolling snow at the foot of the trees.
    for (int x = 0; x < w; ++x) {
        const float u = static_cast<float>(x) / static_cast<float>(w) * TAU;
        const int top = h - 7 + static_cast<int>(std::lround(2 * std::sin(u * 3 + 1) + std::sin(u * 7)));
        for (int y = top; y < h; ++y)
            img.Set(x, y, y == top ? c["snow_white"] : y < top + 3 ? c["snow_light"] : c["snow_mid"]);
    }
    return img;
}

}  // namespace

void DrawBackground(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const int width = source.at("width").get<int>();
    const auto seed = source.at("seed").get<std::uint32_t>();
    const int skyH = source.at("skyHeight").get<int>(), mountH = source.at("mountainHeight").get<int>();
    const int pineH = source.at("pineHeight").get<int>();
    atlas.Add("sky", Sky(palette, width, skyH, seed), 0, skyH);
    atlas.Add("mountains", Mountains(palette, width, mountH, seed + 1), 0, mountH);
    atlas.Add("pines", Pines(palette, width, pineH, seed + 2, source.at("pines").get<int>()), 0, pineH);
}

}  // namespace artgen
