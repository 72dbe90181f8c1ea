#include "tools/artgen/DuskBackgroundArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Backdrop.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

Image Sky(const Palette& c, int w, int h, std::uint32_t seed) {
    Image img(w, h);
    Gradient(img, 0, h, {c["dusk_0"], c["dusk_1"], c["dusk_2"], c["dusk_3"], c["dusk_4"], c["dusk_5"], c["dusk_6"], c["dusk_7"]}, 1.5f);
    // The first stars, only where the sky is already dark.
    for (int y = 0; y < h / 3; ++y)
        for (int x = 0; x < w; ++x)
            if (Noise(x, y, seed) > 0.996f) img.Set(x, y, Noise(x, y, seed + 1) > 0.6f ? c["snow_white"] : c["peak_snow"]);
    // A thin crescent moon high on the right: a disc with a second disc taken out of it.
    const float mx = static_cast<float>(w) * 0.78f, my = static_cast<float>(h) * 0.16f, r = 7;
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const bool disc = std::hypot(fx - mx, fy - my) < r;
            const bool bite = std::hypot(fx - mx - 3.2f, fy - my + 1.6f) < r - 0.5f;
            if (disc && !bite) img.Set(x, y, std::hypot(fx - mx, fy - my) > r - 1.2f ? c["peak_glow"] : c["snow_white"]);
        }
    return img;
}

// Sharp peaks from folded sines; faces turned to the left catch the last light, and the snow on
// them glows pink.
Image Peaks(const Palette& c, int w, int h, std::uint32_t seed) {
    Image img(w, h);
    std::vector<float> top(w);
    const float waves[][2] = {{2, 46}, {3, 26}, {5, 14}, {11, 6}, {23, 2.5f}};
    for (int x = 0; x < w; ++x) {
        float height = 0;
        for (size_t i = 0; i < std::size(waves); ++i) {
            const float phase = Noise(static_cast<int>(i), 0, seed) * 6.2831853f;
            height +=
                waves[i][1] * (1 - std::abs(std::sin(static_cast<float>(x) / static_cast<float>(w) * 3.14159265f * waves[i][0] + phase)));
        }
        top[x] = static_cast<float>(h) - 14 - height;
    }
    for (int x = 0; x < w; ++x) {
        const float slope = top[(x + 1) % w] - top[(x + w - 1) % w];  // > 0 where the ground falls to the right
        for (int y = static_cast<int>(std::ceil(top[x])); y < h; ++y) {
            const float depth = static_cast<float>(y) - top[x];
            // Gullies: the light breaks up as it goes down the face.
            const float gully = std::sin(static_cast<float>(x) * 0.7f + depth * 0.25f) * 0.8f;
            const bool lit = slope + gully < -0.2f;
            const bool high = top[x] < static_cast<float>(h) * 0.55f;
            const bool snow =
                depth < (high ? 10.0f : 4.0f) + 4 * std::sin(static_cast<float>(x) * 0.31f) && top[x] < static_cast<float>(h) * 0.75f;
            std::uint8_t col = snow ? (lit ? c["peak_glow"] : c["peak_snow"]) : (lit ? c["peak_light"] : c["peak_mid"]);
            // The foot of the range sinks into haze.
            const float haze = (static_cast<float>(y) - static_cast<float>(h) + 34) / 34;
            if (haze > 0 && Bayer(x, y) < haze) col = c["peak_dark"];
            img.Set(x, y, col);
        }
    }
    return img;
}

// A sea of cloud below the peaks: rows of round billows merged into one mass, shaded by depth
// under its top, its upper rims pink with the last light and its body violet.
Image Clouds(const Palette& c, int w, int h, std::uint32_t seed) {
    Image wide(w * 3, h);
    const Ramp mark{1, 1, 1, 1};
    // Three rows of billows, big and high at the back to small and low in front, overlapping
    // enough that the mass's top rolls instead of stepping.
    for (int row = 0; row < 3; ++row) {
        const int count = 10 + row * 6;
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>(w) +
                            (static_cast<float>(i) + Noise(i, 1 + row, seed) * 0.5f) * static_cast<float>(w) / static_cast<float>(count);
            const float r = static_cast<float>(9 - row * 2) + Noise(i, 4 + row, seed) * static_cast<float>(6 - row);
            const float y = static_cast<float>(h) - static_cast<float>(24 - row * 6) - Noise(i, 7 + row, seed) * 5;
            wide.Ellipse(x, y, r * 1.6f, r, mark);
        }
    }
    for (int y = h - 14; y < h; ++y)
        for (int x = w; x < 2 * w; ++x) wide.Set(x, y, 1);
    const Image mask = Wrapped(wide, w, w);
    Image img(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0, depth = 0; y < h; ++y) {
            if (mask.At(x, y) == 0) {
                depth = 0;
                continue;
            }
            ++depth;
            const bool rimLeft = mask.At((x + w - 2) % w, y) == 0;
            std::uint8_t col = depth <= 1 ? c["peak_glow"] : depth <= 3 ? c["peak_snow"] : depth <= 9 ? c["peak_light"] : c["peak_mid"];
            if (depth > 1 && depth <= 3 && Bayer(x, y) < 0.4f) col = c["peak_glow"];
            if (depth > 9 && depth <= 13 && Bayer(x, y) < 0.5f) col = c["peak_light"];
            if (rimLeft && depth > 1 && depth < 8) col = c["peak_snow"];
            img.Set(x, y, col);
        }
    return img;
}

void Pine(Image& img, const Palette& c, float x, float base, float height) {
    const Ramp needles{c["crag_mid"], c["crag_dark"], c["crag_dark"], c["crag_deep"]};
    const Ramp snow{c["dusk_snowhi"], c["dusk_snow"], c["dusk_snow"], c["dusk_snowsh"]};
    const int tiers = std::max(3, static_cast<int>(height / 7));
    for (int t = 0; t < tiers; ++t) {
        const float f = static_cast<float>(t) / static_cast<float>(tiers);
        const float tierBase = base - 2 - f * (height - 5);
        const float half = (1 - f) * height * 0.24f + 1.5f;
        const float tierTop = tierBase - height / static_cast<float>(tiers) * 1.5f;
        FillPolygon(img, {{x, tierTop}, {x + half, tierBase}, {x - half, tierBase}}, needles);
        FillPolygon(img, {{x, tierTop}, {x + half * 0.3f, tierTop + (tierBase - tierTop) * 0.4f}, {x - half * 0.75f, tierBase - 0.5f}},
                    snow);
    }
}

// Near crags: steep rock towers with snow on every ledge, a few wind-bent pines among them.
Image Crags(const Palette& c, int w, int h, std::uint32_t seed, int towers) {
    Image wide(w * 3, h);
    const float o = static_cast<float>(w);
    for (int i = 0; i < towers; ++i) {
        const float x = o + (static_cast<float>(i) + Noise(i, 1, seed) * 0.7f) * static_cast<float>(w) / static_cast<float>(towers);
        const float height = 30 + Noise(i, 2, seed) * (static_cast<float>(h) - 50);
        const float half = 12 + Noise(i, 3, seed) * 14;
        // Climbs in steps: each step is a ledge for snow to settle on, narrower as it rises.
        const int steps = 6;
        std::vector<Vec2> left, right;
        for (int k = 0; k <= steps; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(steps);
            const float y = static_cast<float>(h) - height * f;
            const float inL = half * std::pow(1 - f, 0.8f) * (0.7f + Noise(i, 10 + k, seed) * 0.6f) + 1;
            const float inR = half * std::pow(1 - f, 0.8f) * (0.7f + Noise(i, 20 + k, seed) * 0.6f) + 1;
            if (k > 0) left.push_back({left.back().x, y + 1}), right.push_back({right.back().x, y + 1 + Noise(i, 30 + k, seed) * 4});
            left.push_back({x - inL, y});
            right.push_back({x + inR, y + Noise(i, 40 + k, seed) * 3});
        }
        std::vector<Vec2> outline = left;
        outline.push_back({x + (Noise(i, 4, seed) - 0.5f) * 4, static_cast<float>(h) - height - 6});
        for (auto it = right.rbegin(); it != right.rend(); ++it) outline.push_back(*it);
        FillPolygon(wide, outline, Ramp{c["crag_mid"], c["crag_dark"], c["crag_dark"], c["crag_deep"]});
    }
    // A snowy slope along the foot of the towers.
    for (int x = 0; x < w; ++x) {
        const float fx = static_cast<float>(x);
        const int top = h - 10 - static_cast<int>(WrappedNoise(fx, w, 40, seed + 5) * 12 + WrappedNoise(fx, w, 10, seed + 6) * 3);
        for (int y = top; y < h; ++y) wide.Set(x + w, y, y == top ? c["dusk_snowhi"] : y < top + 3 ? c["dusk_snow"] : c["dusk_snowsh"]);
    }
    // Snow settles on every ledge that faces up.
    const Image rock = wide;
    for (int y = 1; y < h; ++y)
        for (int x = 0; x < wide.width(); ++x)
            if (rock.At(x, y) != 0 && rock.At(x, y - 1) == 0) {
                wide.Set(x, y, c["dusk_snowhi"]);
                if (rock.At(x, y + 1) != 0 && Noise(x, y, seed) > 0.3f) wide.Set(x, y + 1, c["dusk_snow"]);
                if (rock.At(x, y + 2) != 0 && Noise(x, y, seed + 1) > 0.7f) wide.Set(x, y + 2, c["dusk_snowsh"]);
            }
    for (int i = 0; i < towers + 2; ++i) {
        const float x = o + Noise(i, 10, seed) * static_cast<float>(w);
        Pine(wide, c, x, static_cast<float>(h) - 6, 18 + Noise(i, 11, seed) * 16);
    }
    wide.Outline(c["crag_deep"]);
    return Wrapped(wide, w, w);
}

// Blowing snow: flakes and short streaks driven by the wind from the left, scattered so the layer
// repeats both ways.
Image Snowfall(const Palette& c, int w, int h, std::uint32_t seed) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float n = Noise(x, y, seed);
            if (n > 0.9975f) {
                // A streak, two or three pixels along the wind, wrapping at the edges.
                const int len = n > 0.9990f ? 3 : 2;
                for (int k = 0; k < len; ++k) img.Set((x + k) % w, (y + k / 2) % h, k == len - 1 ? c["snow_white"] : c["dusk_snow"]);
            } else if (n > 0.992f) {
                img.Set(x, y, Noise(x, y, seed + 1) > 0.5f ? c["snow_white"] : c["dusk_snow"]);
            }
        }
    return img;
}

}  // namespace

void DrawDuskBackground(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const int w = source.at("width").get<int>();
    const auto seed = source.at("seed").get<std::uint32_t>();
    const int skyH = source.at("skyHeight").get<int>(), peakH = source.at("peakHeight").get<int>();
    const int cloudH = source.at("cloudHeight").get<int>(), cragH = source.at("cragHeight").get<int>();
    atlas.Add("sky", Sky(palette, w, skyH, seed), 0, skyH);
    atlas.Add("peaks", Peaks(palette, w, peakH, seed + 1), 0, peakH);
    atlas.Add("clouds", Clouds(palette, w, cloudH, seed + 2), 0, cloudH);
    atlas.Add("crags", Crags(palette, w, cragH, seed + 3, source.at("crags").get<int>()), 0, cragH);
    atlas.Add("snowfall", Snowfall(palette, w, skyH, seed + 4), 0, skyH);
}

}  // namespace artgen
