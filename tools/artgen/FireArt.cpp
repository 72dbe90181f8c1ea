/*
 * Paints light sources into the atlas: torches, braziers and candles once per flame frame,
 * crystals and runes as a body and a separate glow image. DrawFire reads the JSON section of each
 * object, calls its painter and adds the result with a pivot. The animated painters draw the solid
 * body, outline it, and then lay Flame on top, so the frame's own flame gets no dark border. Phase
 * turns the frame number into the angle that drives all motion, and a body and its glow share size
 * and pivot so that they line up.
 */
#include "tools/artgen/FireArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

constexpr float PI = 3.14159265f;

// A flame standing on (bx, by): a teardrop that sways and stretches with the frame, white at the
// core, then yellow, orange and a red rim. `phase` turns once over a loop of frames.
void Flame(Image& img, float bx, float by, float w, float h, float phase, const Palette& c) {
    // Stretches between 0.72 and 1 times `h`, twice per loop. Sway below runs once per loop; whole
    // numbers of cycles are what let the last frame lead back into the first.
    const float height = h * (0.86f + 0.14f * std::sin(phase * 2 + 0.7f));
    const float sway = w * 0.35f * std::sin(phase);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Samples at pixel centres, so a flame centred on a whole x comes out symmetrical when
            // it does not sway.
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const float t = (by - fy) / height;  // 0 at the base, 1 at the tip
            // Skipping t above 1 also keeps the square root below from going negative.
            if (t < 0 || t > 1) continue;
            // The root narrows the flame to nothing at the tip, while the second factor pinches
            // the base until t is about 0.2. With w = 8 the half width is 2.2 at the base, about
            // 3.5 at t = 0.2 and 0 at the tip.
            const float half = w / 2 * std::sqrt(1 - t) * std::min(1.0f, 0.55f + t * 2.2f);
            // Squaring t pins the base in place and gives the tip the full sway.
            const float centre = bx + sway * t * t;
            // The floor of 0.01 avoids dividing by zero at the very tip, where `half` is 0.
            const float r = std::abs(fx - centre) / std::max(half, 0.01f);
            if (r > 1) continue;
            // Tested from the innermost colour outwards, first match wins. Each colour is limited
            // in height as well as width, so the top tenth is red right across.
            std::uint8_t col = c["fire_red"];
            if (r < 0.4f && t < 0.5f) col = c["fire_white"];
            else if (r < 0.65f && t < 0.72f) col = c["fire_yellow"];
            else if (r < 0.9f && t < 0.9f) col = c["fire_orange"];
            img.Set(x, y, col);
        }
    // A spark that rises off the tip through the loop.
    const float rise = std::fmod(phase / (2 * PI), 1.0f);
    // The spark climbs from 1 to almost 4 pixels above the tip. The fmod wraps flames that start
    // with a phase offset, so they stay in that range too.
    img.Set(static_cast<int>(bx + sway * 1.3f), static_cast<int>(by - height - 1 - rise * 3), c["fire_yellow"]);
}

// Frame `frames` would equal frame 0, so it is left out: four frames give 0, 90, 180 and 270
// degrees. DrawFire's loop does not run for 0 frames, which keeps this from dividing by zero.
float Phase(int frame, int frames) { return 2 * PI * static_cast<float>(frame) / static_cast<float>(frames); }

Ramp Iron(const Palette& c) { return {c["steel_mid"], c["steel_dark"], c["steel_deep"], c["outline"]}; }
Ramp Wood(const Palette& c) { return {c["brown_light"], c["brown_light"], c["brown_mid"], c["brown_dark"]}; }
Ramp Wax(const Palette& c) { return {c["snow_white"], c["snow_light"], c["snow_mid"], c["snow_shadow"]}; }

// A wooden torch in an iron bracket: the flame burns from a pitch-soaked cup; the pivot is the bracket.
Image Torch(const nlohmann::ordered_json& src, int frame, int frames, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    const float fw = src.at("flame")[0], fh = src.at("flame")[1];
    const int handle = src.at("handle"), mount = src.at("mount");
    Image img(w, h);
    // The cup is measured up from the bottom edge: with h = 24 and handle = 10 it sits at y = 12
    // and the shaft runs from 13 to 22.5.
    const float cx = static_cast<float>(w) / 2, cup = static_cast<float>(h - handle) - 2;
    img.Limb(cx, cup + 1, cx, static_cast<float>(h) - 1.5f, 2.6f, Wood(c));
    img.Ellipse(cx, cup, 2.6f, 1.8f, Iron(c));
    img.Rect(static_cast<int>(cx) - 3, mount, 6, 2, c["steel_dark"]);
    img.Set(static_cast<int>(cx) - 3, mount, c["steel_mid"]);
    // Outlined before the flame is added; the other way round the fire would get a dark rim.
    img.Outline(c["outline"]);
    Flame(img, cx, cup - 0.5f, fw, fh, Phase(frame, frames), c);
    return img;
}

// An iron bowl on three legs with a large fire in it; the pivot is the middle of its feet.
Image Brazier(const nlohmann::ordered_json& src, int frame, int frames, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    const float fw = src.at("flame")[0], fh = src.at("flame")[1];
    const float bw = src.at("bowl")[0], bh = src.at("bowl")[1], legs = src.at("legs");
    Image img(w, h);
    // Stacked from the ground up: with h = 30, legs = 8 and a bowl 6 deep, the feet are at 28.5,
    // the bowl's bottom at 20.5 and its rim at 14.5.
    const float cx = static_cast<float>(w) / 2, foot = static_cast<float>(h) - 1.5f, rim = foot - legs - bh;
    // The tops stand at 0.6 of the feet's spread, so the outer legs splay. They start one pixel
    // inside the bowl, which is painted afterwards and hides the joint.
    for (float dx : {-bw / 2 + 2, 0.0f, bw / 2 - 2}) img.Limb(cx + dx * 0.6f, rim + bh - 1, cx + dx, foot, 1.6f, Iron(c));
    // The larger of two limits, negative inside both: sides that close in by 0.6 per pixel of
    // depth, and the band from rim to bottom. A bowl 20 wide and 6 deep is 10 to each side at the
    // rim and 6.4 at the bottom.
    img.FillShape([=](float x, float y) { return std::max(std::abs(x - cx) - bw / 2 + (y - rim) * 0.6f, std::abs(y - rim - bh / 2) - bh / 2); }, cx,
                  rim, bw / 2, Iron(c));
    for (int x = static_cast<int>(cx - bw / 2) + 1; x < static_cast<int>(cx + bw / 2); x += 3) img.Set(x, static_cast<int>(rim) + 1, c["steel_light"]);
    img.Outline(c["outline"]);
    // Glowing coals heaped in the bowl, under the flame.
    for (int x = static_cast<int>(cx - bw / 2) + 2; x < static_cast<int>(cx + bw / 2) - 1; ++x)
        img.Set(x, static_cast<int>(rim), Noise(x, frame, 7) > 0.5f ? c["fire_red"] : c["glow_warm"]);
    // The smaller side flames come later and cover the large one where they overlap. Offsets of
    // 2.1 and 4.2 are about a third and two thirds of a turn, so the three do not move together.
    Flame(img, cx, rim, fw, fh, Phase(frame, frames), c);
    Flame(img, cx - fw * 0.35f, rim, fw * 0.5f, fh * 0.6f, Phase(frame, frames) + 2.1f, c);
    Flame(img, cx + fw * 0.35f, rim, fw * 0.5f, fh * 0.55f, Phase(frame, frames) + 4.2f, c);
    return img;
}

// One wax candle with its wick; `x` is its middle, `wax` its height above `base`.
void Candle(Image& img, float x, float base, float wax, float phase, const nlohmann::ordered_json& src, const Palette& c) {
    const float fw = src.at("flame")[0], fh = src.at("flame")[1];
    const float top = base - wax;
    // An upright box: 1.6 to each side of `x`, from `top` down to `base`.
    img.FillShape([=](float px, float py) { return std::max(std::abs(px - x) - 1.6f, std::abs(py - (top + base) / 2) - wax / 2); }, x, top, 2, Wax(c));
    img.Set(static_cast<int>(x) + 1, static_cast<int>(top) + 1, c["snow_light"]);  // a drip down the side
    img.Set(static_cast<int>(x) + 1, static_cast<int>(top) + 2, c["snow_light"]);
    img.Set(static_cast<int>(x), static_cast<int>(top) - 1, c["outline"]);  // the wick
    Flame(img, x + 0.5f, top - 1, fw, fh, phase, c);
}

Image SingleCandle(const nlohmann::ordered_json& src, int frame, int frames, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    const float wax = src.at("wax");
    Image img(w, h);
    const float cx = static_cast<float>(w) / 2 - 0.5f, dish = static_cast<float>(h) - 2;
    img.Ellipse(cx + 0.5f, dish, 3.4f, 1.2f, {c["gold_hi"], c["gold_light"], c["gold_mid"], c["gold_dark"]});
    // Phase 0 here, whatever the frame, so the outline is traced around the same pixels each time
    // and does not flicker. The second call paints this frame's flame over it.
    Candle(img, cx, dish - 0.5f, wax, 0, src, c);
    img.Outline(c["outline"]);
    Image lit = img;
    Candle(lit, cx, dish - 0.5f, wax, Phase(frame, frames), src, c);
    return lit;
}

// Three candles of different heights stuck in a puddle of their own wax, each flame on its own beat.
Image CandleCluster(const nlohmann::ordered_json& src, int frame, int frames, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    const float spacing = src.at("spacing");
    const auto& heights = src.at("wax");
    Image img(w, h);
    const float cx = static_cast<float>(w) / 2 - 0.5f, base = static_cast<float>(h) - 1.5f;
    img.Ellipse(cx + 0.5f, base, static_cast<float>(w) / 2 - 1, 1.4f, Wax(c));
    // The first height in "wax" belongs to the middle candle, the next to the left, then the
    // right. Heights past the third are ignored, and fewer give fewer candles.
    const float xs[] = {cx, cx - spacing, cx + spacing};
    for (size_t i = 0; i < heights.size() && i < 3; ++i) Candle(img, xs[i], base - 0.5f, heights[i].get<float>(), 0, src, c);
    img.Outline(c["outline"]);
    // Redraws wax as well as flame over the outline, now with the real phase.
    for (size_t i = 0; i < heights.size() && i < 3; ++i)
        Candle(img, xs[i], base - 0.5f, heights[i].get<float>(), Phase(frame, frames) + 2.3f * static_cast<float>(i), src, c);
    return img;
}

// A cluster of ice-blue shards growing from the floor; `glow` draws only the lit cores that flicker.
Image Crystal(const nlohmann::ordered_json& src, bool glow, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    Image img(w, h);
    const Ramp ice{c["snow_white"], c["ice_light"], c["ice_mid"], c["ice_deep"]};
    const Ramp core{c["snow_white"], c["snow_white"], c["ice_light"], c["ice_light"]};
    for (const auto& s : src.at("shards")) {
        const Vec2 base{s[0].get<float>(), s[1].get<float>()};
        const float angle = s[2], half = s[3], length = s[4];
        // `side` is at right angles to the heading: at angle 0 the tip points straight up and
        // `side` straight right.
        const Vec2 tip = base + Heading(angle) * length, side = Vec2{std::cos(angle * DEG), std::sin(angle * DEG)} * half;
        const Vec2 shoulder = base + Heading(angle) * (length * 0.72f);
        if (glow) {
            // The core has 35% of the shard's width, starts at 30% of its length and ends 2 pixels
            // before the tip. For length 20 that is from 6 to 18, with the shoulder at 14.4.
            const Vec2 inner = side * 0.35f, mid = base + Heading(angle) * (length * 0.3f);
            FillPolygon(img, {mid - inner, shoulder - inner, tip - Heading(angle) * 2.0f, shoulder + inner, mid + inner}, core);
        } else {
            // Corners run round the shard in order; swapping two would make the polygon cross
            // itself.
            FillPolygon(img, {base - side, shoulder - side, tip, shoulder + side, base + side}, ice);
        }
    }
    if (!glow) img.Outline(c["outline"]);
    return img;
}

// A carved circle with a glyph inside; `glow` draws only the burning strokes.
Image Rune(const nlohmann::ordered_json& src, bool glow, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    Image img(w, h);
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2, r = std::min(cx, cy) - 1.5f;
    // Coordinates are fractions of the ring's radius from the centre, so the glyph grows with the
    // image; negative y is up.
    auto stroke = [&](float x0, float y0, float x1, float y1) { img.Line(cx + x0 * r, cy + y0 * r, cx + x1 * r, cy + y1 * r, glow ? c["fire_orange"] : c["brick_deep"]); };
    // Single dots 15 degrees apart: at radius 6.5 they lie about 1.7 pixels from each other.
    for (int k = 0; k < 24; ++k) {
        const float a = 2 * PI * static_cast<float>(k) / 24;
        img.Set(static_cast<int>(cx + std::cos(a) * r), static_cast<int>(cy + std::sin(a) * r), glow ? c["fire_red"] : c["brick_deep"]);
    }
    stroke(0, -0.7f, 0, 0.7f);
    stroke(0, -0.7f, -0.45f, -0.1f);
    stroke(0, -0.7f, 0.45f, -0.1f);
    stroke(-0.45f, 0.35f, 0.45f, 0.35f);
    // Has to follow the strokes, because the upright one runs through this pixel.
    if (glow) img.Set(static_cast<int>(cx), static_cast<int>(cy), c["fire_yellow"]);
    return img;
}

}  // namespace

void DrawFire(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const int frames = source.at("frames");
    // `at` throws on a missing section, so a gap in any of these four shows before a sprite is
    // added. The crystal and rune sections are looked up only after the flames are in.
    const auto &torch = source.at("torch"), &brazier = source.at("brazier"), &candle = source.at("candle"), &candles = source.at("candles");
    for (int f = 0; f < frames; ++f) {
        const std::string i = std::to_string(f);
        // Pivots on the lower row of the bracket. The standing objects below use the full height,
        // which is the image's bottom edge.
        atlas.Add("torch_" + i, Torch(torch, f, frames, palette), torch.at("size")[0].get<int>() / 2, torch.at("mount").get<int>() + 1);
        atlas.Add("brazier_" + i, Brazier(brazier, f, frames, palette), brazier.at("size")[0].get<int>() / 2, brazier.at("size")[1].get<int>());
        atlas.Add("candle_" + i, SingleCandle(candle, f, frames, palette), candle.at("size")[0].get<int>() / 2, candle.at("size")[1].get<int>());
        atlas.Add("candles_" + i, CandleCluster(candles, f, frames, palette), candles.at("size")[0].get<int>() / 2, candles.at("size")[1].get<int>());
    }
    const auto& crystal = source.at("crystal");
    const int cw = crystal.at("size")[0], ch = crystal.at("size")[1];
    atlas.Add("crystal", Crystal(crystal, false, palette), cw / 2, ch);
    atlas.Add("crystal_glow", Crystal(crystal, true, palette), cw / 2, ch);
    const auto& rune = source.at("rune");
    const int rw = rune.at("size")[0], rh = rune.at("size")[1];
    // Body and glow pivot on the centre, as a circle has no foot to stand on.
    atlas.Add("rune", Rune(rune, false, palette), rw / 2, rh / 2);
    atlas.Add("rune_glow", Rune(rune, true, palette), rw / 2, rh / 2);
}

}  // namespace artgen
