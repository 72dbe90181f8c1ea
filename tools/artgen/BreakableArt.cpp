#include "tools/artgen/BreakableArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Shatter.h"

namespace artgen {

namespace {

// Plank boards in a frame of thicker boards, a diagonal brace, iron corners with rivets.
Image Crate(const Palette& c, int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool frame = x < 2 || x >= w - 2 || y < 2 || y >= h - 2;
            std::uint8_t col = c["brown_light"];
            if (frame) col = x == 0 || y == 0 ? c["brown_light"] : x == w - 1 || y == h - 1 ? c["brown_dark"] : c["brown_mid"];
            else if ((y - 2) % 4 == 3) col = c["brown_dark"];  // the seams between planks
            else if (Noise(x, y, 5) > 0.82f) col = c["brown_mid"];  // grain
            img.Set(x, y, col);
        }
    // The brace runs from the bottom left to the top right, lit along its upper edge.
    const float run = static_cast<float>(w - 4), rise = static_cast<float>(h - 4);
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            const float along = (static_cast<float>(x) - 1.5f) / run;
            const float line = static_cast<float>(h - 2) - along * rise;
            const float d = static_cast<float>(y) + 0.5f - line;
            if (std::abs(d) < 1.0f) img.Set(x, y, d < 0 ? c["brown_light"] : c["brown_mid"]);
            else if (d >= 1.0f && d < 1.8f) img.Set(x, y, c["brown_dark"]);
        }
    // Iron corners: an L of three pixels each way and a rivet.
    for (int cy : {0, h - 1})
        for (int cx : {0, w - 1}) {
            const int sx = cx == 0 ? 1 : -1, sy = cy == 0 ? 1 : -1;
            for (int k = 0; k < 4; ++k)
                for (int t = 0; t < 2; ++t) {
                    img.Set(cx + sx * k, cy + sy * t, t == 0 && cy == 0 ? c["steel_light"] : c["steel_mid"]);
                    img.Set(cx + sx * t, cy + sy * k, t == 0 && cx == 0 ? c["steel_light"] : c["steel_mid"]);
                }
            img.Set(cx + sx, cy + sy, c["steel_hi"]);
        }
    return img;
}

// Staves bulging at the middle, shaded round from the left, held by two iron hoops.
Image Barrel(const Palette& c, int w, int h) {
    Image img(w, h);
    const float cx = static_cast<float>(w) / 2;
    for (int y = 0; y < h; ++y) {
        const float half = cx * (0.8f + 0.2f * std::sin(3.14159265f * (static_cast<float>(y) + 0.5f) / static_cast<float>(h)));
        const bool hoop = y == 3 || y == 4 || y == h - 5 || y == h - 4;
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f - cx) / half;  // -1 at the left rim, 1 at the right
            if (std::abs(u) > 1) continue;
            std::uint8_t col;
            if (hoop) col = u < -0.45f ? c["steel_light"] : u < 0.45f ? c["steel_mid"] : c["steel_dark"];
            else col = u < -0.55f ? c["brown_light"] : u < 0.4f ? c["brown_mid"] : c["brown_dark"];
            // Stave joints curve with the bulge.
            if (!hoop && (std::abs(u + 0.33f) < 0.09f || std::abs(u - 0.33f) < 0.09f)) col = c["brown_dark"];
            if (!hoop && u < -0.55f && Noise(x, y, 8) > 0.8f) col = c["gold_mid"];  // a glint on the lit staves
            if (y == 0) col = u < 0 ? c["brown_mid"] : c["brown_dark"];  // the lid's rim
            img.Set(x, y, col);
        }
    }
    return img;
}

// A clay urn: a flared lip on a short neck, a round belly with a painted zigzag band.
Image Pot(const Palette& c, int w, int h) {
    Image img(w, h);
    const float cx = static_cast<float>(w) / 2, fh = static_cast<float>(h);
    const Ramp clay{c["red_hi"], c["fire_red"], c["red_mid"], c["red_dark"]};
    const float bellyY = fh * 0.62f, rx = cx - 0.3f, ry = fh * 0.4f;
    img.FillShape(
        [&](float x, float y) {
            const float nx = (x - cx) / rx, ny = (y - bellyY) / ry;
            const float belly = (std::sqrt(nx * nx + ny * ny) - 1) * std::min(rx, ry);
            const float neck = std::max(std::abs(x - cx) - 2.6f, std::abs(y - 3.0f) - 2.0f);
            const float lip = std::max(std::abs(x - cx) - 3.6f, std::abs(y - 1.0f) - 1.0f);
            return std::min({belly, neck, lip, std::max(y - (fh - 0.2f), std::abs(x - cx) - rx * 0.6f)});
        },
        cx, bellyY, rx, clay);
    // The painted band at the shoulder.
    const int band = static_cast<int>(bellyY - ry * 0.35f);
    for (int x = 0; x < w; ++x) {
        if (!img.At(x, band)) continue;
        img.Set(x, band, c["red_dark"]);
        img.Set(x, band + 1 + (x % 4 < 2 ? 0 : 1), c["gold_light"]);
        img.Set(x, band + 3, c["red_dark"]);
    }
    img.Set(static_cast<int>(cx) - 2, 0, c["red_hi"]);
    return img;
}

// The chest seen from the front and a little above. `angle` (degrees) is how far the lid has
// swung back about its hinge: its underside rises into view over the gold inside.
Image Chest(const Palette& c, const nlohmann::ordered_json& src, float angle, int glint) {
    const int w = src.at("canvas")[0], h = src.at("canvas")[1];
    const int bw = src.at("size")[0], bh = src.at("size")[1];
    const float lidFace = src.at("lid").at("face"), lidDepth = src.at("lid").at("depth");
    Image img(w, h);
    const int left = (w - bw) / 2, right = left + bw;  // the box's columns [left, right)
    const int boxTop = h - 1 - (bh - static_cast<int>(lidFace));  // the first row of the lower box
    const float a = angle * DEG;
    const bool open = angle > 0;
    // The lower box: planks, gold bands at both ends and along the rim.
    for (int y = boxTop; y < h - 1; ++y)
        for (int x = left; x < right; ++x) {
            const int u = x - left;
            std::uint8_t col = (y - boxTop) % 3 == 2 ? c["brown_dark"] : u < 2 ? c["brown_light"] : c["brown_mid"];
            if (u == 2 || u == 3 || u == bw - 4 || u == bw - 3) col = u == 2 ? c["gold_light"] : u == bw - 3 ? c["gold_dark"] : c["gold_mid"];
            if (y == h - 2) col = c["brown_dark"];
            img.Set(x, y, col);
        }
    if (open) {
        // Inside: the gold heaped in the box catches the light through the opening.
        for (int x = left + 1; x < right - 1; ++x) {
            img.Set(x, boxTop, (x + 1) % 3 ? c["gold_light"] : c["gold_hi"]);
            img.Set(x, boxTop + 1, x % 4 == 0 ? c["gold_mid"] : c["gold_light"]);
        }
    }
    // The lid: underside from the hinge up to its front edge, then its front face above that.
    const float front = static_cast<float>(boxTop) - lidDepth * std::sin(a);  // the front edge's row, rising as it opens
    const float face = lidFace * std::cos(a);
    const int faceTop = static_cast<int>(std::floor(front - face + 0.5f)), faceBottom = static_cast<int>(std::floor(front + 0.5f));
    if (open)
        for (int y = faceBottom; y < boxTop; ++y)
            for (int x = left; x < right; ++x) {
                const int u = x - left;
                // The underside is in shadow inside its rim, lit warm by the gold below it.
                std::uint8_t col = y >= boxTop - 1 ? c["gold_mid"] : y >= boxTop - 2 ? c["glow_warm"] : c["stone_deep"];
                if (u == 0 || u == bw - 1 || y == faceBottom) col = c["brown_mid"];
                img.Set(x, y, col);
            }
    for (int y = faceTop; y < faceBottom; ++y)
        for (int x = left; x < right; ++x) {
            const int u = x - left, row = y - faceTop;
            // The lid's front is rounded: its top corners are cut.
            if (row == 0 && (u == 0 || u == bw - 1)) continue;
            std::uint8_t col = row == 0 || u < 2 ? c["brown_light"] : c["brown_mid"];
            if (u == 2 || u == 3 || u == bw - 4 || u == bw - 3) col = u == 2 ? c["gold_hi"] : u == bw - 3 ? c["gold_mid"] : c["gold_light"];
            if (y == faceBottom - 1) col = c["gold_mid"];  // the lid's gold rim
            img.Set(x, y, col);
        }
    // The lock, on the box below the lid's rim; while the lid is shut its hasp hangs over it.
    const int mid = left + bw / 2;
    for (int y = boxTop; y < boxTop + 3; ++y)
        for (int x = mid - 2; x < mid + 2; ++x) img.Set(x, y, x == mid - 2 || y == boxTop ? c["gold_hi"] : c["gold_mid"]);
    img.Set(mid - 1, boxTop + 1, c["outline"]);
    if (!open) img.Rect(mid - 1, boxTop - 2, 2, 2, c["gold_light"]);
    img.Outline(c["outline"]);
    if (glint > 0) {
        const int gx = left + bw / 3, gy = boxTop;
        img.Set(gx, gy, c["snow_white"]);
        for (int k = 1; k <= glint; ++k) {
            const std::uint8_t ray = k == glint ? c["gold_hi"] : c["snow_white"];
            img.Set(gx - k, gy, ray), img.Set(gx + k, gy, ray), img.Set(gx, gy - k, ray), img.Set(gx, gy + k, ray);
        }
    }
    return img;
}

Image Outlined(Image img, const Palette& c) {
    img.Outline(c["outline"]);
    return img;
}

// Cracks across the intact drawing, the moment before it flies apart.
Image Cracked(Image img, const Palette& c, std::uint32_t seed) {
    const int w = img.width(), h = img.height();
    for (int k = 0; k < 2; ++k) {
        float x = static_cast<float>(w) * (0.3f + 0.4f * Noise(k, 1, seed)), y = static_cast<float>(h) * (0.2f + 0.3f * static_cast<float>(k));
        for (int s = 0; s < h; ++s) {
            if (img.At(static_cast<int>(x), static_cast<int>(y))) img.Set(static_cast<int>(x), static_cast<int>(y), c["outline"]);
            x += (Noise(k, s, seed) - 0.5f) * 2.2f + (k ? 0.6f : -0.6f);
            y += 0.8f;
        }
    }
    return img;
}

}  // namespace

void DrawBreakables(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const Palette& c = palette;
    using Draw = Image (*)(const Palette&, int, int);
    const std::pair<const char*, Draw> props[] = {{"crate", Crate}, {"barrel", Barrel}, {"pot", Pot}};
    for (const auto& [name, draw] : props) {
        const auto& src = source.at(name);
        const int w = src.at("size")[0], h = src.at("size")[1];
        const Image body = draw(c, w, h);
        // The intact prop has a clear pixel of room for its outline on three sides; it stands on its bottom row.
        Image intact(w + 2, h + 1);
        intact.Blit(body, 1, 1);
        atlas.Add(std::string(name) + "_0", Outlined(intact, c), (w + 2) / 2, h + 1);

        const auto& broken = src.at("break");
        const int bw = broken.at("canvas")[0], bh = broken.at("canvas")[1];
        const ShatterFlight flight = ShatterFlight::From(broken);
        const int x = (bw - w) / 2, y = bh - h;
        int i = 0;
        for (const auto& f : broken.at("frames")) {
            const Image whole = f.value("cracks", false) ? Cracked(body, c, flight.seed) : body;
            const Image pieces = Shatter(whole, x, y, bw, bh, f.at("t").get<float>(), f.value("keep", 1.0f), flight);
            atlas.Add(std::string(name) + "_break_" + std::to_string(i++), Outlined(pieces, c), bw / 2, bh);
        }
    }

    const auto& chest = source.at("chest");
    const int cw = chest.at("canvas")[0], ch = chest.at("canvas")[1];
    atlas.Add("chest_closed_0", Chest(c, chest, 0, 0), cw / 2, ch);
    int i = 0;
    for (const auto& f : chest.at("opening")) {
        atlas.Add("chest_open_" + std::to_string(i++), Chest(c, chest, f.at("angle").get<float>(), f.value("glint", 0)), cw / 2, ch);
    }
}

}  // namespace artgen
