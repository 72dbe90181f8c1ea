#include "tools/artgen/IconArt.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/PngWriter.h"

namespace artgen {

namespace {

constexpr float GRID = 32;  // the source's coordinates are in pixels of the 32-pixel icon

Vec2 Point(const nlohmann::ordered_json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::runtime_error(where + ": expected [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

// Night sky banded towards the horizon, a snowdrift across the bottom, a few flakes falling.
void DrawBadge(Image& img, const nlohmann::ordered_json& badge, const Palette& c, float k) {
    const float radius = badge.at("radius").get<float>() * k, centre = GRID / 2 * k;
    const float snowLine = badge.at("snowLine").get<float>() * k;
    const std::uint8_t sky[] = {c["sky_1"], c["sky_2"], c["sky_3"], c["sky_4"]};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const float d = std::hypot(fx - centre, fy - centre);
            if (d > radius) continue;
            // The drift bulges up in the middle; its top catches the light.
            const float drift = snowLine - (1 - std::pow((fx - centre) / radius, 2.0f)) * 2 * k;
            std::uint8_t color;
            if (fy >= drift) color = fy < drift + k ? c["snow_white"] : fy < drift + 3 * k ? c["snow_light"] : c["snow_mid"];
            else color = sky[std::min(3, static_cast<int>((fy - (centre - radius)) / (drift - (centre - radius)) * 4))];
            // A frosted rim keeps the badge apart from any background.
            if (d > radius - k) color = c["ice_light"];
            img.Set(x, y, color);
        }
    for (const auto& f : badge.at("flakes")) {
        const Vec2 p = Point(f, "icon.badge.flakes") * k;
        const int r = static_cast<int>(std::round(k / 2));
        img.Rect(static_cast<int>(p.x) - r, static_cast<int>(p.y), 2 * r + 1, 1, c["snow_white"]);
        img.Rect(static_cast<int>(p.x), static_cast<int>(p.y) - r, 1, 2 * r + 1, c["snow_white"]);
    }
}

}  // namespace

Image DrawIcon(const nlohmann::ordered_json& source, const Palette& c, int size) {
    const float k = static_cast<float>(size) / GRID;
    const Ramp steel{c["steel_hi"], c["steel_light"], c["steel_mid"], c["steel_dark"]};
    const Ramp red{c["red_hi"], c["red_light"], c["red_mid"], c["red_dark"]};
    const Ramp gold{c["gold_hi"], c["gold_light"], c["gold_mid"], c["gold_dark"]};
    const Ramp leather{c["brown_light"], c["brown_light"], c["brown_mid"], c["brown_dark"]};
    Image img(size, size);
    DrawBadge(img, source.at("badge"), c, k);

    // The sword crosses the badge behind the helm: grip and guard at the hilt end, blade to the tip.
    const auto& sword = source.at("sword");
    const Vec2 hilt = Point(sword.at("hilt"), "icon.sword.hilt") * k, tip = Point(sword.at("tip"), "icon.sword.tip") * k;
    const Vec2 along = (tip - hilt) * (1 / (tip - hilt).Length()), across{-along.y, along.x};
    const Vec2 guard = hilt + along * (3.5f * k);
    img.Limb(guard.x, guard.y, tip.x, tip.y, 2.5f * k, steel);
    img.Limb(hilt.x, hilt.y, guard.x, guard.y, 2 * k, leather);
    const Vec2 g0 = guard - across * (3 * k), g1 = guard + across * (3 * k);
    img.Limb(g0.x, g0.y, g1.x, g1.y, 1.8f * k, gold);

    // The plume streams back from the crest, under the helm.
    const auto& plume = source.at("plume");
    for (size_t i = 1; i < plume.size(); ++i) {
        const Vec2 a = Point(plume[i - 1], "icon.plume") * k, b = Point(plume[i], "icon.plume") * k;
        img.Limb(a.x, a.y, b.x, b.y, (4.5f - static_cast<float>(i)) * k, red);
    }

    // The helm seen from the front: a dome over a flat-sided face plate, on a dark gorget, with the
    // knight's T-shaped slit, a brass brow band and ridge, and breathing holes.
    const auto& helm = source.at("helm");
    const Vec2 centre = Point(helm.at("centre"), "icon.helm.centre") * k;
    const float hw = helm.at("width").get<float>() * k / 2, hh = helm.at("height").get<float>() * k / 2;
    const float top = centre.y - hh, bottom = centre.y + hh, domeY = top + hw, corner = 2 * k;
    img.Limb(centre.x - hw * 0.8f, bottom, centre.x + hw * 0.8f, bottom, 4 * k, {c["steel_mid"], c["steel_dark"], c["steel_deep"], c["steel_deep"]});
    img.FillShape(
        [=](float x, float y) {
            const float dome = std::hypot(x - centre.x, y - domeY) - hw;
            // A box with rounded corners from the dome's middle down to the chin.
            const float bx = std::abs(x - centre.x) - (hw - corner), by = std::abs(y - (domeY + bottom) / 2) - ((bottom - domeY) / 2 - corner);
            const float plate = std::hypot(std::max(bx, 0.0f), std::max(by, 0.0f)) + std::min(std::max(bx, by), 0.0f) - corner;
            return std::min(dome, plate);
        },
        centre.x, centre.y, std::max(hw, hh), steel);
    const int line = std::max(1, static_cast<int>(std::round(k * 0.75f)));
    const float eyes = top + hh * 0.9f, brow = top + hh * 0.55f;
    for (int t = 0; t < line; ++t) {
        const float o = static_cast<float>(t);
        img.Line(centre.x - hw * 0.9f, brow + o, centre.x + hw * 0.9f, brow + o, c["gold_mid"]);
        img.Line(centre.x + o, top + k, centre.x + o, brow, c["gold_light"]);
        img.Line(centre.x - hw * 0.75f, eyes + o, centre.x + hw * 0.75f, eyes + o, c["outline"]);
        img.Line(centre.x + o, eyes + 2 * k, centre.x + o, bottom - 2 * k, c["stone_deep"]);
    }
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 3; ++i)
            img.Rect(static_cast<int>(centre.x + side * hw * 0.45f), static_cast<int>(eyes + (3.0f + 1.8f * static_cast<float>(i)) * k), line, line, c["stone_deep"]);
    for (int t = 0; t < line; ++t) img.Outline(c["outline"]);
    return img;
}

std::vector<std::string> WriteIcons(const nlohmann::ordered_json& source, const Palette& palette, const std::string& outDir) {
    std::vector<std::string> written;
    for (const auto& s : source.at("sizes")) {
        const int size = s.get<int>();
        if (size < 16 || size % 16 != 0) throw std::runtime_error("icon.sizes: " + std::to_string(size) + " is not a multiple of 16");
        const Image icon = DrawIcon(source, palette, size);
        const auto png = EncodePng(size, size, icon.ToRgba(palette));
        const std::string path = outDir + "/icon_" + std::to_string(size) + ".png";
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) throw std::runtime_error(path + ": cannot write");
        written.push_back(path);
    }
    return written;
}

}  // namespace artgen
