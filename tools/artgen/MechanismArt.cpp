#include "tools/artgen/MechanismArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/GlyphArt.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// A wooden handle with a red knob, set in an iron socket on a stone block; `angle` is the
// handle's lean from upright, clockwise (negative: thrown to the left, off).
Image Lever(const nlohmann::ordered_json& src, float angle, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    const Vec2 pivot{src.at("pivot")[0].get<float>(), src.at("pivot")[1].get<float>()};
    const float length = src.at("handle");
    Image img(w, h);
    const Ramp wood{c["brown_light"], c["brown_light"], c["brown_mid"], c["brown_dark"]};
    const Ramp knob{c["red_hi"], c["red_light"], c["red_mid"], c["red_dark"]};
    const Ramp iron{c["steel_light"], c["steel_mid"], c["steel_dark"], c["steel_deep"]};
    const Vec2 tip = pivot + Heading(angle) * length;
    img.Limb(pivot.x, pivot.y, tip.x, tip.y, 1.8f, wood);
    img.Ellipse(tip.x, tip.y, 1.7f, 1.7f, knob);
    img.Ellipse(pivot.x, pivot.y + 0.5f, 3.2f, 2.4f, iron);
    // The block: a lit top edge, mortar-dark bottom, and a few pits in the stone.
    for (int y = static_cast<int>(pivot.y) + 1; y < h - 1; ++y)
        for (int x = 2; x < w - 2; ++x) {
            const int row = y - static_cast<int>(pivot.y) - 1;
            std::uint8_t col = row == 0 ? c["stone_light"] : y == h - 2 ? c["stone_dark"] : c["stone_mid"];
            if (row > 0 && Noise(x, y, 41) > 0.85f) col = c["stone_dark"];
            img.Set(x, y, col);
        }
    img.Outline(c["outline"]);
    return img;
}

// Stone posts and a lintel with a keystone around an iron portcullis raised `rise` pixels: the
// grid slides up behind the lintel, so what has gone up is hidden.
Image Gate(const nlohmann::ordered_json& src, int rise, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    const int post = src.at("post"), lintel = src.at("lintel"), spacing = src.at("barSpacing");
    Image img(w, h);
    const int gridHeight = h - lintel;
    auto crossbar = [&](int g) {
        for (const auto& at : src.at("crossbars"))
            if (g == at.get<int>() || g == at.get<int>() + 1) return g == at.get<int>() ? 1 : 2;
        return 0;
    };
    for (int y = lintel; y < h; ++y) {
        const int g = y - lintel + rise;  // the row of the portcullis shown here
        if (g >= gridHeight) continue;
        const bool spikes = g >= gridHeight - 3;
        for (int x = post; x < w - post; ++x) {
            const int u = x - post + 1;  // bars start a pixel in from the post
            const int inBar = u % spacing;
            const bool bar = inBar == 0 || inBar == 1;
            // The last rows taper each bar to a point.
            if (spikes) {
                if (bar && (g < gridHeight - 1 || inBar == 0)) img.Set(x, y, g == gridHeight - 1 ? c["steel_mid"] : inBar == 0 ? c["steel_mid"] : c["steel_deep"]);
                continue;
            }
            if (const int cb = crossbar(g); cb) img.Set(x, y, cb == 1 ? (bar ? c["steel_light"] : c["steel_mid"]) : c["steel_deep"]);
            else if (bar) img.Set(x, y, inBar == 0 ? c["steel_light"] : c["steel_dark"]);
        }
    }
    // Posts: blocks of stone three courses high, lit from the left.
    for (int side = 0; side < 2; ++side)
        for (int y = lintel; y < h; ++y)
            for (int k = 0; k < post; ++k) {
                const int x = side == 0 ? k : w - post + k;
                const bool joint = (y - lintel) % 7 == 6;
                std::uint8_t col = k == 0 ? c["stone_light"] : k == post - 1 ? c["stone_dark"] : c["stone_mid"];
                if (joint) col = c["stone_deep"];
                else if (Noise(x, y, 57) > 0.88f) col = c["stone_dark"];
                img.Set(x, y, col);
            }
    // The lintel across the top, darker where the gate disappears under it, and its keystone.
    for (int y = 0; y < lintel; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t col = y == 0 ? c["stone_light"] : y == lintel - 1 ? c["stone_deep"] : c["stone_mid"];
            if (y > 0 && y < lintel - 1 && Noise(x, y, 61) > 0.86f) col = c["stone_dark"];
            const int mid = w / 2;
            if (x >= mid - 3 && x < mid + 3 && y < lintel - 1) col = x == mid - 3 || y == 0 ? c["stone_light"] : x == mid + 2 ? c["stone_dark"] : c["brick_hi"];
            img.Set(x, y, col);
        }
    return img;
}

// A dark winter-night panel framed in steel, with gold studs in the corners and snow along the top.
Image Dialog(const nlohmann::ordered_json& src, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1], border = src.at("border");
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int ring = std::min({x, y, w - 1 - x, h - 1 - y});
            const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
            if (corner) continue;
            std::uint8_t col;
            if (ring == 0) col = c["outline"];
            else if (ring <= border) col = (x - ring == 0 || y - ring == 0) && x < w - 1 - ring && y < h - 1 - ring ? c["steel_light"] : c["steel_dark"];
            else if (ring == border + 1) col = c["steel_deep"];
            else {
                // Lighter above, darker below, with a checked band of both between.
                const float t = static_cast<float>(y) / static_cast<float>(h);
                col = t < 0.5f || (t < 0.65f && (x + y) % 2) ? c["sky_1"] : c["sky_0"];
            }
            img.Set(x, y, col);
        }
    for (int sy : {border + 3, h - border - 5})
        for (int sx : {border + 3, w - border - 5}) {
            img.Rect(sx, sy, 2, 2, c["gold_mid"]);
            img.Set(sx, sy, c["gold_hi"]);
        }
    // Snow lies on the frame's top edge in uneven drifts.
    for (int x = 3; x < w - 3; ++x) {
        const float drift = Noise(x / 6, 0, 83);
        img.Set(x, 1, c["snow_white"]);
        if (drift > 0.45f) img.Set(x, 2, c["snow_light"]);
        if (drift > 0.8f && x % 6 != 0) img.Set(x, 3, c["snow_mid"]);
    }
    return img;
}

// A key cap seen from the front: a pale top face over its darker sides.
Image KeyCap(const nlohmann::ordered_json& src, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    Image img(w, h);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const bool face = y < h - 4 && x > 1 && x < w - 2;
            const bool round = (x == 1 || x == w - 2) && (y == 1 || y == h - 2);
            if (round) continue;
            std::uint8_t col = face ? (y == 1 ? c["snow_white"] : c["snow_light"]) : y >= h - 3 ? c["snow_deep"] : c["snow_shadow"];
            img.Set(x, y, col);
        }
    img.Outline(c["outline"]);
    return img;
}

// A gamepad's face button as a dark rounded pill with a sheen along its top.
Image PadButton(const nlohmann::ordered_json& src, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    Image img(w, h);
    const float r = static_cast<float>(h) / 2 - 1;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float cx = std::clamp(px, r + 1, static_cast<float>(w) - r - 1);
            if (std::hypot(px - cx, py - static_cast<float>(h) / 2) > r) continue;
            img.Set(x, y, y <= 3 ? c["steel_mid"] : y >= h - 4 ? c["stone_deep"] : c["steel_deep"]);
        }
    for (int x = static_cast<int>(r); x < w - static_cast<int>(r); ++x) img.Set(x, 2, c["steel_light"]);
    img.Outline(c["outline"]);
    return img;
}

}  // namespace

void DrawMechanisms(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const auto& lever = source.at("lever");
    const int lw = lever.at("size")[0], lh = lever.at("size")[1];
    int i = 0;
    for (const auto& angle : lever.at("angles")) atlas.Add("lever_" + std::to_string(i++), Lever(lever, angle.get<float>(), palette), lw / 2, lh);
    const auto& gate = source.at("gate");
    const int gw = gate.at("size")[0], gh = gate.at("size")[1];
    i = 0;
    for (const auto& rise : gate.at("rise")) atlas.Add("gate_" + std::to_string(i++), Gate(gate, rise.get<int>(), palette), gw / 2, gh);
    const auto& dialog = source.at("dialog");
    atlas.Add("dialog", Dialog(dialog, palette), 0, 0);
    atlas.Add("key", KeyCap(source.at("key"), palette), 0, 0);
    atlas.Add("pad", PadButton(source.at("pad"), palette), 0, 0);
    DrawPadGlyphs(source.at("glyphs"), palette, atlas);
}

}  // namespace artgen
