/*
 * Turns effect descriptions in JSON into atlas images, one per entry of a frame list. Each frame
 * is drawn pixel by pixel from its own numbers, so the animation lives in the data and the drawing
 * keeps no state between frames. Names end in the frame's position in its list, so reordering the
 * JSON reorders the animation. Hit effects are delegated to DrawHits, which gets the same source
 * and atlas.
 */
#include "tools/artgen/EffectArt.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/HitArt.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// A flattened ring of kicked-up snow around the feet, with flakes thrown outwards.
Image Puff(const Palette& c, int w, int h, const nlohmann::ordered_json& f, std::uint32_t seed) {
    Image img(w, h);
    const float radius = f.at("radius").get<float>(), thickness = f.at("thickness").get<float>();
    // Density and flakes may be left out; a missing radius or thickness throws.
    const float density = f.value("density", 1.0f);
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Stretching dy makes a plain circle test give a flat ellipse: radius 10 and thickness
            // 4 keep distances 8 to 12, which reach 12 pixels sideways but only about 4.6 up or
            // down.
            const float dx = (static_cast<float>(x) + 0.5f - cx), dy = (static_cast<float>(y) + 0.5f - cy) * 2.6f;
            const float d = std::hypot(dx, dy);
            if (std::abs(d - radius) > thickness / 2) continue;
            if (Noise(x, y, seed) > density) continue;  // thinning out as it fades
            const bool upper = dy < 0;
            const bool outer = d > radius;
            img.Set(x, y, upper && !outer ? c["snow_white"] : upper ? c["snow_light"] : outer ? c["snow_shadow"] : c["snow_mid"]);
        }
    const int flakes = f.value("flakes", 0);
    for (int i = 0; i < flakes; ++i) {
        const float a = Noise(i, 1, seed) * 6.2831853f;
        const float r = radius + 2 + Noise(i, 2, seed) * 3;
        // Dividing by the same 2.6 keeps the flakes on the ring's ellipse, lifted one pixel.
        img.Set(static_cast<int>(cx + std::cos(a) * r), static_cast<int>(cy + std::sin(a) * r / 2.6f - 1), c["snow_white"]);
    }
    return img;
}

// A crescent slash between two angles (clockwise from up), brightest at its leading edge.
Image Slash(const Palette& c, int w, int h, const nlohmann::ordered_json& f) {
    Image img(w, h);
    const float from = f.at("from").get<float>(), to = f.at("to").get<float>();
    const float inner = f.at("inner").get<float>(), outer = f.at("outer").get<float>();
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            float a = std::atan2(dx, -dy) / DEG;  // clockwise from up
            // atan2 stops at 180, so arcs running past straight down need unwrapping: with from
            // 100 and to 220, a pixel at -150 becomes 210 and is kept. Angles more than 180 beyond
            // a positive from are not reached.
            if (a < from - 180) a += 360;
            if (a < from || a > to) continue;
            // Needs to greater than from, or this divides by zero.
            const float along = (a - from) / (to - from);  // 0 at the tail, 1 at the leading edge
            const float d = std::hypot(dx, dy);
            // The blade's path is thick at the lead and tapers to the tail, hugging the outer rim.
            const float edge = outer - (outer - inner) * along;
            if (d > outer || d < edge) continue;
            // Runs from 0 at the outer rim to 1 at the inner edge; the 0.5 floor avoids dividing
            // by zero at the tail, where the band has no width.
            const float depth = (outer - d) / std::max(outer - edge, 0.5f);
            img.Set(x, y, depth < 0.35f ? c["snow_white"] : along > 0.6f ? c["ice_light"] : c["ice_mid"]);
        }
    return img;
}

}  // namespace

void DrawEffects(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const auto& jump = source.at("doublejump");
    const int jw = jump.at("size")[0].get<int>(), jh = jump.at("size")[1].get<int>();
    int i = 0;
    for (const auto& f : jump.at("frames")) {
        // The seed changes with the index, so each frame scatters its gaps and flakes differently.
        // The pivot is the image's centre.
        atlas.Add("doublejump_" + std::to_string(i), Puff(palette, jw, jh, f, 40 + i), jw / 2, jh / 2);
        ++i;
    }
    const auto& swing = source.at("swing");
    const int sw = swing.at("size")[0].get<int>(), sh = swing.at("size")[1].get<int>();
    i = 0;
    for (const auto& f : swing.at("frames")) {
        atlas.Add("swing_" + std::to_string(i), Slash(palette, sw, sh, f), sw / 2, sh / 2);
        ++i;
    }
    DrawHits(source, palette, atlas);
    atlas.Add("none", Image(1, 1), 0, 0);
}

}  // namespace artgen
