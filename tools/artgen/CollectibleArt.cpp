#include "tools/artgen/CollectibleArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Backdrop.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/PixelMap.h"

namespace artgen {

namespace {

struct Size {
    int w, h;
};

Size SizeOf(const nlohmann::ordered_json& j) { return {j.at("size")[0].get<int>(), j.at("size")[1].get<int>()}; }

// A coin turned about its upright axis: `turn` is its apparent width, 1 face on, 0 edge on.
Image Coin(const Palette& c, Size s, float radius, float turn, bool glint) {
    Image img(s.w, s.h);
    const float cx = static_cast<float>(s.w) / 2, cy = static_cast<float>(s.h) / 2;
    const float rx = std::max(radius * turn, 0.75f);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const float nx = (static_cast<float>(x) + 0.5f - cx) / rx, ny = (static_cast<float>(y) + 0.5f - cy) / radius;
            const float d = std::sqrt(nx * nx + ny * ny);
            if (d > 0.93f) continue;  // a little inside the true circle, so its sides do not run flat
            std::uint8_t col;
            if (turn < 0.3f) {
                col = ny < -0.6f ? c["gold_hi"] : nx < 0 ? c["gold_light"] : c["gold_mid"];  // the milled edge
            } else if (d > 0.72f) {
                col = nx + ny < -0.2f ? c["gold_light"] : c["gold_mid"];  // the raised rim
                if (nx + ny > 0.9f) col = c["gold_dark"];
            } else {
                col = nx + ny < -0.5f ? c["gold_hi"] : nx + ny > 0.6f ? c["gold_mid"] : c["gold_light"];
                if (std::abs(nx) < 0.2f && std::abs(ny) < 0.45f) col = c["gold_mid"];  // the stamped mark
            }
            img.Set(x, y, col);
        }
    img.Outline(c["outline"]);
    if (glint) {
        const int gx = static_cast<int>(cx - radius * turn * 0.45f), gy = static_cast<int>(cy - radius * 0.5f);
        img.Set(gx, gy, c["snow_white"]);
    }
    return img;
}

// A four-pointed twinkle of `arm` pixels at (x, y).
void Twinkle(Image& img, int x, int y, int arm, std::uint8_t core, std::uint8_t ray) {
    img.Set(x, y, core);
    for (int k = 1; k <= arm; ++k) {
        const std::uint8_t col = k == arm ? ray : core;
        img.Set(x - k, y, col), img.Set(x + k, y, col), img.Set(x, y - k, col), img.Set(x, y + k, col);
    }
}

// A cut gem: table and crown above the girdle, the pavilion narrowing to a point below; facets
// lit from the top left. A band of light can sweep across it and a twinkle sit on its shoulder.
Image Diamond(const Palette& c, Size s, float glint, int twinkle) {
    Image img(s.w, s.h);
    const float cx = static_cast<float>(s.w) / 2;
    // Proportions of a brilliant cut, scaled to the frame; a twinkle needs room at the top right.
    const float top = std::round(static_cast<float>(s.h) * 0.18f), girdle = std::round(static_cast<float>(s.h) * 0.43f);
    const float bottom = static_cast<float>(s.h) - 1.5f, half = static_cast<float>(s.w) / 2 - 1.5f;
    const float table = std::max(1.5f, half * 0.5f);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const float fx = static_cast<float>(x) + 0.5f - cx, fy = static_cast<float>(y) + 0.5f;
            if (fy < top || fy > bottom) continue;
            const bool crown = fy < girdle;
            const float reach = crown ? table + (half - table) * (fy - top) / (girdle - top) : half * (bottom - fy) / (bottom - girdle);
            if (std::abs(fx) > reach) continue;
            std::uint8_t col;
            if (crown) col = std::abs(fx) < table - 0.5f ? c["snow_white"] : fx < 0 ? c["ice_light"] : c["ice_mid"];
            else
                col = fx < -half * 0.3f * (bottom - fy) / (bottom - girdle)  ? c["ice_mid"]
                      : fx < half * 0.3f * (bottom - fy) / (bottom - girdle) ? c["ice_light"]
                                                                             : c["gem_deep"];
            // The sweeping band of light, running down to the right.
            if (glint >= 0 && std::abs(fx + (fy - top) * 0.6f - (glint * 16 - 8)) < 1.1f) col = c["snow_white"];
            img.Set(x, y, col);
        }
    img.Outline(c["outline"]);
    for (int x = 0; x < s.w; ++x)
        if (img.At(x, static_cast<int>(girdle)) != 0 && img.At(x, static_cast<int>(girdle)) != c["outline"])
            img.Set(x, static_cast<int>(girdle), c["ice_mid"]);  // the girdle line
    if (twinkle > 0) Twinkle(img, s.w - 3, 3, twinkle, c["snow_white"], c["ice_light"]);
    return img;
}

struct Liquid {
    std::uint8_t hi, light, mid, dark;
};

// A round flask with a cork: `tilt` leans the liquid's surface, `bubble` is a rising bubble's height
// above the bottom (negative: none).
Image Potion(const Palette& c, Size s, const Liquid& liquid, int tilt, float bubble) {
    Image img(s.w, s.h);
    const float cx = static_cast<float>(s.w) / 2, cy = static_cast<float>(s.h) - 5.5f, r = 4.5f;
    const float surface = cy - 1;
    // The neck and its cork.
    img.Rect(static_cast<int>(cx) - 1, static_cast<int>(cy - r) - 3, 2, 3, c["snow_mid"]);
    img.Rect(static_cast<int>(cx) - 2, static_cast<int>(cy - r) - 4, 4, 1, c["snow_light"]);
    img.Rect(static_cast<int>(cx) - 1, static_cast<int>(cy - r) - 6, 2, 2, c["brown_light"]);
    img.Set(static_cast<int>(cx), static_cast<int>(cy - r) - 5, c["brown_mid"]);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const float fx = static_cast<float>(x) + 0.5f - cx, fy = static_cast<float>(y) + 0.5f - cy;
            const float d = std::hypot(fx, fy);
            if (d > r) continue;
            const float level = surface + static_cast<float>(tilt) * fx / r;
            std::uint8_t col;
            if (static_cast<float>(y) + 0.5f < level) col = d > r - 1 ? c["snow_mid"] : c["snow_shadow"];  // empty glass
            else if (static_cast<float>(y) < level + 0.5f) col = liquid.hi;                                // the surface
            else col = fx + fy < -1.5f ? liquid.light : fx + fy > 2.5f ? liquid.dark : liquid.mid;
            img.Set(x, y, col);
        }
    if (bubble >= 0) img.Set(static_cast<int>(cx) + 1, static_cast<int>(cy + r - 1 - bubble), liquid.hi);
    img.Outline(c["outline"]);
    // The glass catches the light at its upper left.
    img.Set(static_cast<int>(cx - 3), static_cast<int>(cy - 1), c["snow_white"]);
    img.Set(static_cast<int>(cx - 2), static_cast<int>(cy - 2), c["snow_white"]);
    return img;
}

struct Burst {
    std::uint8_t core, light, dim;
};

// A pick-up burst: a flash ring that widens and thins, a puff of mist that rises and thins, and
// sparkles flying out; each frame says which of them it shows.
Image PickUp(Size s, const nlohmann::ordered_json& f, const Burst& b, std::uint32_t seed) {
    Image img(s.w, s.h);
    const float cx = static_cast<float>(s.w) / 2, cy = static_cast<float>(s.h) / 2;
    if (const float puff = f.value("puff", 0.0f); puff > 0) {
        // Round billows about a point that rises frame by frame: {x, y, radius} in parts of the puff.
        const float py = cy - f.value("rise", 0.0f);
        const float blobs[][3] = {{0, 0, 0.55f}, {-0.55f, 0.15f, 0.45f}, {0.55f, 0.1f, 0.48f}, {-0.25f, -0.4f, 0.42f}, {0.3f, -0.35f, 0.38f}};
        Image mist(s.w, s.h);
        mist.FillShape(
            [&](float x, float y) {
                float d = 1e9f;
                for (const auto& o : blobs) d = std::min(d, std::hypot(x - cx - o[0] * puff, y - py - o[1] * puff) - o[2] * puff);
                return d;
            },
            cx, py, puff, Ramp{b.core, b.core, b.light, b.dim});
        const float thin = f.value("density", 1.0f);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                if (mist.At(x, y) && Bayer(x, y) < thin) img.Set(x, y, mist.At(x, y));  // thins out evenly
    }
    const float ring = f.value("ring", 0.0f), width = f.value("width", 1.0f);
    const float density = f.value("density", 1.0f);
    if (ring > 0)
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                if (std::abs(d - ring) > width / 2 || Noise(x, y, seed) > density) continue;
                img.Set(x, y, d < ring ? b.core : b.light);
            }
    if (f.value("flash", false))
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                if (std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) < 2.6f) img.Set(x, y, b.core);
    const int sparkles = f.value("sparkles", 0);
    const float reach = f.value("reach", 0.0f);
    const int arm = f.value("arm", 1);
    for (int i = 0; i < sparkles; ++i) {
        const float a = (static_cast<float>(i) + 0.3f * Noise(i, 1, seed)) / static_cast<float>(sparkles) * 6.2831853f;
        const float r = reach * (0.8f + 0.3f * Noise(i, 2, seed));
        const int x = static_cast<int>(std::lround(cx - 0.5f + std::cos(a) * r)),
                  y = static_cast<int>(std::lround(cy - 0.5f + std::sin(a) * r));
        if (arm > 0) Twinkle(img, x, y, arm, b.core, b.dim);
        else img.Set(x, y, b.light);
    }
    return img;
}

// One row of frames: "<name>_<i>" for each entry of `frames`, drawn by `draw(frame, i)`.
template <typename Draw>
void Frames(AtlasBuilder& atlas, const std::string& name, const nlohmann::ordered_json& frames, Size s, Draw draw) {
    int i = 0;
    for (const auto& f : frames) atlas.Add(name + "_" + std::to_string(i), draw(f, i), s.w / 2, s.h / 2), ++i;
}

}  // namespace

void DrawCollectibles(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const Palette& c = palette;
    const auto& coin = source.at("coin");
    const Size coinSize = SizeOf(coin);
    const float coinRadius = coin.at("radius").get<float>();
    Frames(atlas, "coin", coin.at("frames"), coinSize, [&](const nlohmann::ordered_json& f, int) {
        return Coin(c, coinSize, coinRadius, f.at("turn").get<float>(), f.value("glint", false));
    });

    const auto& diamond = source.at("diamond");
    const Size gemSize = SizeOf(diamond);
    Frames(atlas, "diamond", diamond.at("frames"), gemSize,
           [&](const nlohmann::ordered_json& f, int) { return Diamond(c, gemSize, f.value("glint", -1.0f), f.value("twinkle", 0)); });

    const auto& potion = source.at("potion");
    const Size flask = SizeOf(potion);
    const Liquid health{c["red_hi"], c["red_light"], c["red_mid"], c["red_dark"]};
    const Liquid mana{c["mana_hi"], c["mana_light"], c["mana_mid"], c["mana_dark"]};
    for (const auto& [name, liquid] : {std::pair{"healthpotion", health}, std::pair{"manapotion", mana}})
        Frames(atlas, name, potion.at("frames"), flask, [&](const nlohmann::ordered_json& f, int) {
            return Potion(c, flask, liquid, f.value("tilt", 0), f.value("bubble", -1.0f));
        });

    // Treasure bursts into sparkles, a potion into a puff of its own colour.
    struct Owner {
        const char* name;
        const char* burst;
        Burst colors;
    };
    const Owner owners[] = {{"coin", "sparkle", {c["gold_hi"], c["gold_light"], c["gold_mid"]}},
                            {"diamond", "sparkle", {c["snow_white"], c["ice_light"], c["ice_mid"]}},
                            {"healthpotion", "puff", {c["red_hi"], c["red_light"], c["red_mid"]}},
                            {"manapotion", "puff", {c["mana_hi"], c["mana_light"], c["mana_mid"]}}};
    std::uint32_t seed = 60;
    for (const Owner& o : owners) {
        const auto& burst = source.at(o.burst);
        const Size size = SizeOf(burst);
        Frames(atlas, std::string(o.name) + "_pickup", burst.at("frames"), size,
               [&](const nlohmann::ordered_json& f, int i) { return PickUp(size, f, o.colors, seed + static_cast<std::uint32_t>(i)); });
        seed += 10;
    }

    // The HUD's icons are drawn pixel by pixel: at this size every pixel is a choice.
    const auto& hud = source.at("hud");
    for (const char* name : {"coin", "diamond"}) {
        const Image icon = PixelMap(c, hud.at(name), hud.at("colors"), std::string("hud_") + name);
        atlas.Add(std::string("hud_") + name, icon, icon.width() / 2, icon.height() / 2);
    }
    atlas.Add("none", Image(1, 1), 0, 0);
}

}  // namespace artgen
