#include "tools/artgen/PropArt.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/BreakableArt.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// A wooden pole on a stone foot with a gold finial, flying a red pennant whose cloth ripples by
// `phase` (0 to 2 pi) and lifts by `lift` pixels at its tip.
Image ExitBanner(const nlohmann::ordered_json& src, float phase, float lift, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    const float poleX = src.at("pole").at("x"), top = src.at("pole").at("top");
    const float length = src.at("pennant").at("length"), height = src.at("pennant").at("height");
    Image img(w, h);
    const Ramp wood{c["brown_light"], c["brown_light"], c["brown_mid"], c["brown_dark"]};
    const Ramp stone{c["stone_light"], c["stone_mid"], c["stone_dark"], c["stone_deep"]};
    const Ramp gold{c["gold_hi"], c["gold_light"], c["gold_mid"], c["gold_dark"]};
    const Ramp cloth{c["red_hi"], c["red_light"], c["red_mid"], c["red_dark"]};
    img.Limb(poleX, top + 2, poleX, static_cast<float>(h) - 4, 2.2f, wood);
    img.Ellipse(poleX, top + 1, 2, 2, gold);
    img.FillShape([&](float x, float y) { return std::max(std::abs(x - poleX) - 4.5f, std::abs(y - (h - 2.5f)) - 2.5f); }, poleX,
                  h - 2.5f, 5, stone);
    // The pennant tapers from the pole to a point, each column shifted by the ripple.
    const float root = top + 3;
    std::vector<Vec2> upper, lower;
    for (int i = 0; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6;
        const float x = poleX + 1 + t * length;
        const float wave = std::sin(phase + t * 4.5f) * 1.4f * t - lift * t;
        const float half = height / 2 * (1 - t * 0.85f);
        upper.push_back({x, root + height / 2 + wave - half});
        lower.push_back({x, root + height / 2 + wave + half});
    }
    std::vector<Vec2> outline(upper.begin(), upper.end());
    outline.insert(outline.end(), lower.rbegin(), lower.rend());
    FillPolygon(img, outline, cloth);
    // A gold stripe along the pennant's middle.
    for (size_t i = 0; i + 1 < upper.size(); ++i) {
        const Vec2 a = (upper[i] + lower[i]) * 0.5f, b = (upper[i + 1] + lower[i + 1]) * 0.5f;
        img.Line(a.x, a.y, b.x, b.y, c["gold_light"]);
    }
    img.Outline(c["outline"]);
    return img;
}

}  // namespace

void DrawProps(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const auto& exit = source.at("exit");
    const int h = exit.at("size")[1];
    int i = 0;
    for (const auto& lift : exit.at("waves")) {
        atlas.Add("exit_" + std::to_string(i), ExitBanner(exit, static_cast<float>(i) * 1.5708f, lift.get<float>(), palette), 5, h);
        ++i;
    }
    DrawBreakables(source, palette, atlas);
}

}  // namespace artgen
