/*
 * Draws the frames of two impact animations, sparks and blood, from numbers in the JSON. DrawHits
 * walks each frame list in order, and a frame's position gives both its atlas name and its noise
 * seed, so the same source repeats the same pixels. A frame turns on a layer by giving its count
 * or radius; one left out defaults to zero and the layer is skipped. Later layers cover earlier
 * ones, so the order of the steps matters.
 */
#include "tools/artgen/HitArt.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// A star of rays between `inner` and `outer`, a bright core and a slash across it, then sparks
// flying on outwards.
Image Spark(const Palette& c, int w, int h, const nlohmann::ordered_json& f, std::uint32_t seed) {
    Image img(w, h);
    // The half pixel puts the centre in pixel-index coordinates: 15.5 for a width of 32, midway
    // between columns 15 and 16.
    const Vec2 centre{static_cast<float>(w) / 2 - 0.5f, static_cast<float>(h) / 2 - 0.5f};
    const int rays = f.value("rays", 0);
    const float inner = f.value("inner", 0.0f), outer = f.value("outer", 0.0f);
    for (int i = 0; i < rays; ++i) {
        // The diagonal rays run longest, along the blow.
        const float angle = 45.0f + static_cast<float>(i) * 360.0f / static_cast<float>(rays) + (Noise(i, 1, seed) - 0.5f) * 14;
        // Odd rays get 60% of the length. With inner = 4 and outer = 12, even rays run to 12 and
        // turn yellow at 8, while odd ones stop at 7.2 and turn yellow at 5.6. The half-pixel step
        // below leaves no gaps.
        const float reach = outer * (i % 2 ? 0.6f : 1.0f);
        const Vec2 dir = Heading(angle);
        for (float r = inner; r <= reach; r += 0.5f) {
            const Vec2 p = centre + dir * r;
            img.Set(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)),
                    r < inner + (reach - inner) * 0.5f ? c["fire_white"] : c["fire_yellow"]);
        }
    }
    if (const float slash = f.value("slash", 0.0f); slash > 0) {
        // From the top right to the bottom left: white along its middle, yellow at its sides.
        for (float t = -slash / 2; t <= slash / 2; t += 0.5f) {
            const Vec2 p = centre + Vec2{0.7071f, -0.7071f} * t;
            // Runs from 1 at either end to 0 in the middle; the check that slash is above zero
            // also keeps this division valid. For a slash of 20, white reaches 6 pixels each way
            // and the second pixel beside it almost 7.
            const float edge = std::abs(t) / (slash / 2);
            img.Set(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), edge < 0.6f ? c["snow_white"] : c["fire_yellow"]);
            if (edge < 0.7f) img.Set(static_cast<int>(std::lround(p.x)) + 1, static_cast<int>(std::lround(p.y)), c["fire_yellow"]);
        }
    }
    if (const float flash = f.value("flash", 0.0f); flash > 0)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float d = std::hypot(static_cast<float>(x) - centre.x, static_cast<float>(y) - centre.y);
                if (d < flash) img.Set(x, y, d < flash * 0.6f ? c["snow_white"] : c["fire_white"]);
            }
    const int sparks = f.value("sparks", 0);
    const float reach = f.value("reach", 0.0f);
    for (int i = 0; i < sparks; ++i) {
        // Each spark is jittered only within its own slice of the circle, so they spread all
        // round: with 6 sparks, spark 2 falls between 120 and 180 degrees.
        const Vec2 dir = Heading((static_cast<float>(i) + Noise(i, 2, seed)) * 360.0f / static_cast<float>(sparks));
        const Vec2 p = centre + dir * (reach * (0.8f + 0.3f * Noise(i, 3, seed)));
        const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
        img.Set(x, y, c["fire_yellow"]);
        // A dimmer pixel one step back towards the centre, as a tail.
        img.Set(x - static_cast<int>(std::lround(dir.x)), y - static_cast<int>(std::lround(dir.y)), c["gold_light"]);
    }
    return img;
}

// A red splash and drops thrown out and falling.
Image Blood(const Palette& c, int w, int h, const nlohmann::ordered_json& f, std::uint32_t seed) {
    Image img(w, h);
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
    // The dark tone repeats red_mid, so shading and the seams between drops stay lighter than the
    // red_dark outline.
    const Ramp red{c["red_hi"], c["red_light"], c["red_mid"], c["red_mid"]};
    if (const float splash = f.value("splash", 0.0f); splash > 0)
        img.FillShape(
            [&](float x, float y) {
                const float a = std::atan2(y - cy, x - cx);
                // The radius swings between 0.45 and 1.15 times splash in five lobes, and the seed
                // turns them from frame to frame. The factor 5 must stay whole, or the rim would
                // break where atan2 jumps from pi to -pi.
                const float r = splash * (0.8f + 0.35f * std::sin(a * 5 + static_cast<float>(seed)));  // a ragged rim
                return std::hypot(x - cx, y - cy) - r;
            },
            cx, cy, splash, red);
    const int drops = f.value("drops", 0);
    const float reach = f.value("reach", 0.0f), fall = f.value("fall", 0.0f), size = f.value("size", 1.6f);
    for (int i = 0; i < drops; ++i) {
        // Mostly up and out: the blow knocks them from the body.
        const Vec2 dir = Heading(-110 + (static_cast<float>(i) + Noise(i, 1, seed) * 0.6f) * 220.0f / static_cast<float>(drops));
        const Vec2 p = Vec2{cx, cy} + dir * (reach * (0.75f + 0.4f * Noise(i, 2, seed))) + Vec2{0, fall};
        img.Ellipse(p.x, p.y, size * 0.5f + 0.3f, size * 0.5f + 0.3f, red);
    }
    // Outlining last gives the splash and drops one common border, with no outline where they
    // overlap.
    img.Outline(c["red_dark"]);
    return img;
}

}  // namespace

void DrawHits(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const auto& spark = source.at("hit_spark");
    const int sw = spark.at("size")[0], sh = spark.at("size")[1];
    // Reordering the frames renames them and also changes their random shapes.
    int i = 0;
    for (const auto& f : spark.at("frames")) {
        atlas.Add("hit_spark_" + std::to_string(i), Spark(palette, sw, sh, f, 90 + i), sw / 2, sh / 2);
        ++i;
    }
    const auto& blood = source.at("hit_blood");
    const int bw = blood.at("size")[0], bh = blood.at("size")[1];
    i = 0;
    for (const auto& f : blood.at("frames")) {
        atlas.Add("hit_blood_" + std::to_string(i), Blood(palette, bw, bh, f, 100 + i), bw / 2, bh / 2);
        ++i;
    }
}

}  // namespace artgen
