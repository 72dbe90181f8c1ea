/*
 * Draws the flying and breaking frames of the missiles pixel by pixel and adds them to an atlas
 * under numbered names. DrawMissiles reads sizes and frame settings from the json, calls a painter
 * for each frame and gives half the size as the pivot. Arrow frames and their broken pieces get an
 * outline as a last step, while bolts and bursts are stored as painted. The ragged edges and
 * sparks come from Noise with seeds fixed by frame number, so changing the seeds or the order of
 * the bolts changes the art.
 */
#include "tools/artgen/MissileArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Shatter.h"

namespace artgen {

namespace {

// Hottest to coolest tones of a flame, and the colour of the sparks it sheds.
struct Flame {
    // Palette indices. Bolt treats 0 as nothing to paint, so a tone of index 0 would leave holes
    // in the flame.
    std::uint8_t tones[4];
    std::uint8_t spark;
};

// Colours are given by palette name, hottest first. The list needs at least four names, because
// indexing a const json array is not bounds-checked.
Flame FlameOf(const nlohmann::ordered_json& src, const Palette& c) {
    const auto& t = src.at("colors");
    return {{c[t[0].get<std::string>()], c[t[1].get<std::string>()], c[t[2].get<std::string>()], c[t[3].get<std::string>()]},
            c[src.at("spark").get<std::string>()]};
}

// Maps heat to a tone by falling thresholds: 0.5 gives the second tone, 0.1 the last, and 0.04 or
// less gives 0, which tells Bolt to leave the pixel clear.
std::uint8_t ToneOf(const Flame& f, float heat) {
    return heat > 0.62f ? f.tones[0] : heat > 0.42f ? f.tones[1] : heat > 0.22f ? f.tones[2] : heat > 0.04f ? f.tones[3] : 0;
}

// A shaft with a steel head at the right and feathers at the left; `flutter` lifts the feathers' tips.
Image Arrow(const Palette& c, int w, int h, int flutter) {
    Image img(w, h);
    // The whole arrow is placed around this row. The feathers reach 2 + flutter rows above and
    // below it, so the height has to leave room for that and for the outline.
    const int mid = h / 2;
    for (int x = 2; x < w - 4; ++x) img.Set(x, mid, c["brown_light"]);
    // The head: a barbed point, lit on its upper face.
    img.Set(w - 5, mid - 1, c["steel_light"]), img.Set(w - 5, mid + 1, c["steel_mid"]);
    img.Set(w - 4, mid - 1, c["steel_light"]), img.Set(w - 4, mid, c["steel_hi"]), img.Set(w - 4, mid + 1, c["steel_dark"]);
    img.Set(w - 3, mid, c["steel_light"]), img.Set(w - 2, mid, c["steel_mid"]);
    // The fletching, above and below the shaft.
    for (int x = 1; x < 5; ++x) {
        // Only the rearmost feather pixels move, outwards on both sides. A flutter of 1 takes the
        // upper pixel at x = 1 from mid - 1 to mid - 2, and its mirror below from mid + 1 to mid +
        // 2.
        const int lift = x < 2 ? flutter : 0;
        img.Set(x, mid - 1 - lift, x % 2 ? c["red_light"] : c["snow_white"]);
        img.Set(x, mid + 1 + lift, x % 2 ? c["red_mid"] : c["snow_light"]);
        if (x < 3) img.Set(x + 1, mid - 2 - lift, c["red_light"]), img.Set(x + 1, mid + 2 + lift, c["red_mid"]);
    }
    return img;
}

// A ball of flame flying right with a flickering tail: hot discs from the head back along the
// tail, each a little smaller and cooler, wobbling by `phase`.
Image Bolt(const Flame& f, int w, int h, float phase, std::uint32_t seed) {
    Image img(w, h);
    // The head's centre is 5.5 pixels from the right edge and its radius is 3.9, so the last two
    // columns stay clear.
    const float hx = static_cast<float>(w) - 5.5f, cy = static_cast<float>(h) / 2, r = 3.9f;
    const int discs = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float heat = 0;
            for (int i = 0; i < discs; ++i) {
                const float k = static_cast<float>(i);
                // The wobble is multiplied by k, so the head (k = 0) stays still and the seventh
                // disc can swing up to 1.32 pixels.
                const float dx = hx - k * 1.55f, dy = cy + std::sin(phase + k * 1.1f) * 0.22f * k;
                const float ri = r * (1 - 0.12f * k), hi = 1 - 0.13f * k;
                const float d = std::hypot(px - dx, py - dy);
                // The hottest disc wins where several overlap. The added 0.12 keeps a disc's rim
                // warm enough for the coolest tone before the flicker is applied.
                if (d < ri) heat = std::max(heat, hi * (1 - d / ri) + 0.12f);
            }
            // Pixels outside all discs stop here, so the flicker cannot light specks away from the
            // flame.
            if (heat <= 0) continue;
            // At a rim of 0.12, a noise value of 0 lowers the heat to 0.01 and clears the pixel,
            // while 1 raises it to 0.23 and gives the third tone. This frays the edge.
            heat += (Noise(x, y, seed) - 0.5f) * 0.22f;  // the flicker
            if (std::uint8_t tone = ToneOf(f, heat)) img.Set(x, y, tone);
        }
    // Sparks shed behind the tail.
    for (int s = 0; s < 2; ++s) {
        const int sx = static_cast<int>(1 + Noise(s, 1, seed) * 4), sy = static_cast<int>(cy - 3 + Noise(s, 2, seed) * 6);
        img.Set(sx, sy, f.spark);
    }
    return img;
}

// A bolt bursting: a flash, a ring of flame widening and thinning, embers thrown out.
Image Burst(const Flame& f, int w, int h, const nlohmann::ordered_json& frame, std::uint32_t seed) {
    Image img(w, h);
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
    // Settings left out of a frame fall back to these defaults, so a frame without flash, ring or
    // embers comes out empty.
    const float flash = frame.value("flash", 0.0f), ring = frame.value("ring", 0.0f), width = frame.value("width", 2.0f);
    const float density = frame.value("density", 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // Roughens the distance to the centre. The shifted seed keeps this pattern apart from
            // the density test, which uses the plain seed.
            const float ragged = (Noise(x, y, seed + 5) - 0.5f) * 1.2f;
            if (flash > 0 && d + ragged < flash) {
                img.Set(x, y, d < flash * 0.55f ? f.tones[0] : f.tones[1]);
                continue;
            }
            // A ring of 6 with width 2 covers roughened distances 5 to 7. A density below 1 drops
            // the pixels whose noise is above it, which thins the ring.
            if (ring <= 0 || std::abs(d + ragged - ring) > width / 2 || Noise(x, y, seed) > density) continue;
            const float across = (d + ragged - ring) / width + 0.5f;  // 0 on the inner side, 1 on the outer
            img.Set(x, y, across < 0.3f ? f.tones[1] : across < 0.7f ? f.tones[2] : f.tones[3]);
        }
    const int embers = frame.value("embers", 0);
    const float reach = frame.value("reach", 0.0f), fall = frame.value("fall", 0.0f);
    for (int i = 0; i < embers; ++i) {
        // Each ember gets an equal slice of the circle and moves up to half a slice within it for
        // noise up to 1. With no embers the loop does not run, so the division by their count
        // never sees zero.
        const float a = (static_cast<float>(i) + 0.5f * Noise(i, 1, seed)) / static_cast<float>(embers) * 6.2831853f;
        const float rr = reach * (0.75f + 0.35f * Noise(i, 2, seed));
        // Half a pixel is taken off because cx measures to the middle of the image, while Set
        // takes whole pixel indices.
        const int x = static_cast<int>(std::lround(cx - 0.5f + std::cos(a) * rr));
        const int y = static_cast<int>(std::lround(cy - 0.5f + std::sin(a) * rr + fall));
        img.Set(x, y, i % 2 ? f.spark : f.tones[1]);
        // Rounding the cosine and sine gives a step of -1, 0 or 1 on each axis, so the trail sits
        // one pixel towards the centre.
        if (frame.value("trails", false)) img.Set(x - static_cast<int>(std::lround(std::cos(a))), y - static_cast<int>(std::lround(std::sin(a))), f.tones[2]);
    }
    return img;
}

// Works on its own copy, so the caller's image stays without an outline.
Image Outlined(Image img, const Palette& c) {
    img.Outline(c["outline"]);
    return img;
}

}  // namespace

void DrawMissiles(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const Palette& c = palette;
    const auto& arrow = source.at("arrow");
    const int aw = arrow.at("size")[0], ah = arrow.at("size")[1];
    int i = 0;
    for (const auto& f : arrow.at("frames"))
        atlas.Add("arrow_" + std::to_string(i++), Outlined(Arrow(c, aw, ah, f.value("flutter", 0)), c), aw / 2, ah / 2);
    const auto& splinters = arrow.at("break");
    const int bw = splinters.at("canvas")[0], bh = splinters.at("canvas")[1];
    const ShatterFlight flight = ShatterFlight::From(splinters);
    // Kept without an outline, so that Shatter breaks up the bare arrow and the outline then
    // follows the shape of the pieces.
    const Image whole = Arrow(c, aw, ah, 0);
    i = 0;
    for (const auto& f : splinters.at("frames")) {
        // Each frame starts again from the whole arrow at its own time t, not from the frame
        // before. The offset centres the arrow on the larger canvas: for widths 20 and 32 it is 6,
        // and 6 + 10 matches the pivot at 16.
        const Image pieces = Shatter(whole, (bw - aw) / 2, (bh - ah) / 2, bw, bh, f.at("t").get<float>(), f.value("keep", 1.0f), flight);
        atlas.Add("arrow_break_" + std::to_string(i++), Outlined(pieces, c), bw / 2, bh / 2);
    }

    // The first bolt uses seeds from 70 and its burst from 80, the second from 90 and 100. Loops
    // of up to ten frames therefore do not share a base seed.
    std::uint32_t seed = 70;
    for (const char* name : {"fireball", "darkbolt"}) {
        const auto& bolt = source.at(name);
        const Flame flame = FlameOf(bolt, c);
        const int w = bolt.at("size")[0], h = bolt.at("size")[1];
        i = 0;
        for (const auto& f : bolt.at("frames")) {
            atlas.Add(std::string(name) + "_" + std::to_string(i), Bolt(flame, w, h, f.at("phase").get<float>(), seed + i), w / 2, h / 2);
            ++i;
        }
        const auto& burst = bolt.at("burst");
        const int sw = burst.at("size")[0], sh = burst.at("size")[1];
        i = 0;
        for (const auto& f : burst.at("frames")) {
            atlas.Add(std::string(name) + "_burst_" + std::to_string(i), Burst(flame, sw, sh, f, seed + 10 + i), sw / 2, sh / 2);
            ++i;
        }
        seed += 20;
    }
    atlas.Add("none", Image(1, 1), 0, 0);
}

}  // namespace artgen
