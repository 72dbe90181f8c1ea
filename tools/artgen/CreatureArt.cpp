#include "tools/artgen/CreatureArt.h"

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

// A gumdrop of snow `bw` wide and `bh` tall, its base `lift` pixels off the ground, eyes to the
// right. `eyes`: "open", "shut" (an X) or "none". A flat one with "puddle" is the slush it leaves.
Image Frostling(const Palette& c, int w, int h, const nlohmann::ordered_json& f) {
    Image img(w, h);
    const float bw = f.at("w"), bh = f.at("h"), lift = f.value("lift", 0.0f);
    const float cx = static_cast<float>(w) / 2, base = static_cast<float>(h) - 1 - lift, cy = base - bh / 2;
    const float rx = bw / 2, ry = bh / 2;
    if (f.value("puddle", false)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float nx = (static_cast<float>(x) + 0.5f - cx) / rx, ny = (static_cast<float>(y) + 0.5f - cy) / ry;
                if (nx * nx + ny * ny > 1) continue;
                img.Set(x, y, ny < -0.2f ? c["snow_light"] : Noise(x, y, 4) > 0.7f ? c["ice_light"] : c["snow_mid"]);
            }
        img.Outline(c["snow_deep"]);
        return img;
    }
    const Ramp snow{c["snow_white"], c["snow_light"], c["snow_mid"], c["snow_shadow"]};
    img.FillShape(
        [&](float x, float y) {
            // Round on top, flatter at the bottom, where it sits on the ground.
            const float nx = std::abs(x - cx) / rx, ny = std::abs(y - cy) / ry;
            const float n = y < cy ? 2.0f : 4.0f;
            return (std::pow(std::pow(nx, n) + std::pow(ny, n), 1 / n) - 1) * std::min(rx, ry);
        },
        cx - 1, cy - 1, std::max(rx, ry), snow);
    // A rim of ice where it meets the ground, and a frosty tuft on its crown.
    for (int x = 0; x < w; ++x)
        if (img.At(x, static_cast<int>(base)) != 0) img.Set(x, static_cast<int>(base), c["ice_light"]);
    const int top = static_cast<int>(std::ceil(cy - ry));
    img.Set(static_cast<int>(cx) - 1, top - 1, c["ice_light"]);
    img.Set(static_cast<int>(cx), top - 2, c["ice_mid"]);
    img.Set(static_cast<int>(cx), top - 1, c["ice_light"]);
    img.Set(static_cast<int>(cx) + 1, top - 1, c["snow_white"]);
    img.Outline(c["snow_deep"]);
    const std::string eyes = f.value("eyes", "open");
    const int ey = static_cast<int>(cy - ry * 0.15f), ex = static_cast<int>(cx + rx * 0.25f);
    if (eyes == "open") {
        for (int dx : {0, 3}) img.Set(ex + dx, ey, c["outline"]), img.Set(ex + dx, ey + 1, c["outline"]);
        img.Set(ex + 1, ey + 3, c["snow_shadow"]), img.Set(ex + 2, ey + 3, c["snow_shadow"]);  // a small smile
    } else if (eyes == "shut") {
        for (int dx : {0, 3}) img.Set(ex + dx - 1, ey, c["outline"]), img.Set(ex + dx, ey + 1, c["outline"]);
    }
    return img;
}

// A beetle side on: a domed shell, a dark head with mandibles at the right, three legs whose feet
// step by `step` (a tripod gait), the body bobbing by `bob`.
Image Beetle(const Palette& c, int w, int h, const nlohmann::ordered_json& f) {
    Image img(w, h);
    const float bob = f.value("bob", 0.0f);
    const int step = f.value("step", 0);
    const float ground = static_cast<float>(h) - 1, belly = ground - 2.5f - bob;
    const float cx = static_cast<float>(w) / 2 - 1.5f, rx = 7.5f, ry = 5.5f;
    // Legs first, so the shell covers their roots.
    for (int k = 0; k < 3; ++k) {
        const float root = cx - 4 + static_cast<float>(k) * 4;
        const float foot = root - 1 + static_cast<float>(k % 2 ? step : -step);
        img.Line(root, belly, foot - 1, ground, c["cave_deep"]);
    }
    const Ramp head{c["cave_light"], c["cave_mid"], c["cave_dark"], c["cave_deep"]};
    img.Ellipse(cx + rx + 0.5f, belly - 1.5f, 2.6f, 2.2f, head);
    img.Line(cx + rx + 2.5f, belly - 0.5f, cx + rx + 4.0f, belly + 0.5f, c["cave_mid"]);  // mandible
    img.Line(cx + rx + 1.5f, belly - 3.5f, cx + rx + 3.5f, belly - 5.5f, c["cave_mid"]);  // feeler
    const Ramp shell{c["crystal_light"], c["crystal_mid"], c["crystal_dark"], c["crystal_dim"]};
    img.FillShape(
        [&](float x, float y) {
            if (y > belly) return 1.0f;  // a flat underside
            const float nx = (x - cx) / rx, ny = (y - belly) / ry;
            return (std::sqrt(nx * nx + ny * ny) - 1) * ry;
        },
        cx, belly - ry / 2, rx, shell);
    // The line between the wing cases, and a sheen on the dome.
    for (float x = cx - rx + 2; x < cx + rx - 2; x += 1) {
        const float nx = (x - cx) / rx;
        img.Set(static_cast<int>(x), static_cast<int>(belly - 1.5f - ry * 0.5f * std::sqrt(std::max(0.0f, 1 - nx * nx))), c["crystal_dim"]);
    }
    img.Set(static_cast<int>(cx - 2), static_cast<int>(belly - ry + 1.5f), c["crystal_hi"]);
    img.Set(static_cast<int>(cx - 1), static_cast<int>(belly - ry + 1.5f), c["crystal_hi"]);
    // A glinting eye.
    img.Set(static_cast<int>(cx + rx + 1.5f), static_cast<int>(belly - 2.5f), c["shroom_light"]);
    return img;
}

Image Outlined(Image img, const Palette& c) {
    img.Outline(c["outline"]);
    return img;
}

template <class Draw>
void Frames(AtlasBuilder& atlas, const std::string& name, const nlohmann::ordered_json& frames, int w, int h, Draw draw) {
    int i = 0;
    for (const auto& f : frames) atlas.Add(name + "_" + std::to_string(i++), draw(f), w / 2, h);
}

}  // namespace

void DrawCreatures(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const Palette& c = palette;
    const auto& frost = source.at("frostling");
    const int fw = frost.at("size")[0], fh = frost.at("size")[1];
    for (const char* clip : {"idle", "walk", "squash"})
        Frames(atlas, std::string("frostling_") + clip, frost.at(clip), fw, fh, [&](const nlohmann::ordered_json& f) { return Frostling(c, fw, fh, f); });

    const auto& beetle = source.at("beetle");
    const int bw = beetle.at("size")[0], bh = beetle.at("size")[1];
    for (const char* clip : {"idle", "walk"})
        Frames(atlas, std::string("beetle_") + clip, beetle.at(clip), bw, bh,
               [&](const nlohmann::ordered_json& f) { return Outlined(Beetle(c, bw, bh, f), c); });
    // The burst: the shell cracks, then flies apart and its pieces come to rest on the ground.
    const auto& burst = beetle.at("burst");
    const ShatterFlight flight = ShatterFlight::From(burst);
    const Image body = Beetle(c, bw, bh, nlohmann::ordered_json::object());
    Frames(atlas, "beetle_burst", burst.at("frames"), bw, bh, [&](const nlohmann::ordered_json& f) {
        Image whole = body;
        if (f.value("cracks", false))
            for (int k = 0; k < 3; ++k) {
                const int x = bw / 2 - 5 + k * 3;
                for (int y = bh - 9; y < bh - 4; ++y) whole.Set(x + (y % 2) * (k % 2 ? 1 : -1), y, c["crystal_hi"]);
            }
        return Outlined(Shatter(whole, 0, 0, bw, bh, f.at("t").get<float>(), f.value("keep", 1.0f), flight), c);
    });
}

}  // namespace artgen
