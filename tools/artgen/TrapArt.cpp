#include "tools/artgen/TrapArt.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

Ramp Steel(const Palette& c) { return {c["steel_hi"], c["steel_light"], c["steel_mid"], c["steel_dark"]}; }

// Rivets along a row: a lit pixel over a dark one.
void Rivets(Image& img, int y, int x0, int x1, int step, const Palette& c) {
    for (int x = x0; x <= x1; x += step) {
        img.Set(x, y, c["steel_hi"]);
        img.Set(x, y + 1, c["steel_deep"]);
    }
}

// A heavy iron block, lit from the top left, with a bolted band across it and blunt teeth below.
Image HammerHead(const nlohmann::ordered_json& src, const Palette& c) {
    const int w = src.at("head")[0], h = src.at("head")[1], teeth = src.at("teeth");
    const int body = h - 4;
    Image img(w, h);
    for (int y = 0; y < body; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t col = c["steel_mid"];
            if (x == 0 || y == 0) col = c["steel_light"];
            else if (x == w - 1 || y == body - 1) col = c["steel_deep"];
            else if (x < 3 || y < 2) col = c["steel_light"];
            else if (x >= w - 3 || y >= body - 2) col = c["steel_dark"];
            else if (Noise(x, y, 41) > 0.9f) col = c["steel_dark"];
            img.Set(x, y, col);
        }
    // A darker band with rivets a third of the way down.
    const int band = body / 3;
    for (int x = 1; x < w - 1; ++x) {
        img.Set(x, band, c["steel_dark"]);
        img.Set(x, band + 3, c["steel_deep"]);
        for (int y = band + 1; y < band + 3; ++y) img.Set(x, y, c["steel_dark"]);
    }
    Rivets(img, band + 1, 3, w - 4, 5, c);
    // Blunt teeth along the striking face.
    const float span = static_cast<float>(w) / static_cast<float>(teeth);
    for (int i = 0; i < teeth; ++i) {
        const int x0 = static_cast<int>(static_cast<float>(i) * span) + 1, x1 = static_cast<int>(static_cast<float>(i + 1) * span) - 2;
        for (int y = body; y < h; ++y) {
            const int inset = y - body;
            for (int x = x0 + inset; x <= x1 - inset; ++x) img.Set(x, y, x == x0 + inset ? c["steel_light"] : c["steel_dark"]);
        }
    }
    img.Outline(c["outline"]);
    return img;
}

// A plain rod, lit down its left side: it is stretched to any length, so it has no pattern along it.
Image Rod(const nlohmann::ordered_json& src, const Palette& c) {
    const int w = src.at("rod")[0], h = src.at("rod")[1];
    Image img(w, h);
    const std::uint8_t cols[] = {c["outline"], c["steel_light"], c["steel_mid"], c["steel_mid"], c["steel_dark"], c["outline"]};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.Set(x, y, cols[std::min(x * 6 / w, 5)]);
    return img;
}

// A wooden beam bolted to the ceiling with an iron collar the rod runs through.
Image Mount(int w, int h, const Palette& c) {
    Image img(w, h);
    for (int y = 0; y < h - 3; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t col = y == 0 ? c["brown_light"] : y == h - 4 ? c["brown_dark"] : c["brown_mid"];
            if (y > 0 && y < h - 4 && Noise(x, y, 43) > 0.8f) col = c["brown_dark"];
            img.Set(x, y, col);
        }
    for (int x : {2, w - 3}) img.Set(x, 2, c["steel_hi"]), img.Set(x, 3, c["steel_deep"]);
    const int cx = w / 2;
    for (int y = h - 4; y < h; ++y)
        for (int x = cx - 4; x < cx + 4; ++x) img.Set(x, y, x < cx - 2 ? c["steel_light"] : x >= cx + 2 ? c["steel_dark"] : c["steel_mid"]);
    img.Outline(c["outline"]);
    return img;
}

// The pendulum: a hub at the pivot, a long haft, and a double crescent blade at its end.
Image Axe(const nlohmann::ordered_json& src, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    const float px = src.at("pivot")[0], py = src.at("pivot")[1];
    const float haft = src.at("haft");
    const auto& blade = src.at("blade");
    const float reach = blade.at("reach"), bh = blade.at("height"), bite = blade.at("bite");
    Image img(w, h);
    const Ramp wood{c["brown_light"], c["brown_light"], c["brown_mid"], c["brown_dark"]};
    img.Limb(px, py, px, py + haft + bh / 2 - 2, 2.4f, wood);
    // Two crescent blades, one each side: the outer edge bulges out in an arc, the inner edge
    // curves back towards the haft.
    const float by = py + haft;
    const Ramp edge{c["steel_hi"], c["steel_light"], c["steel_mid"], c["steel_dark"]};
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vec2> outline;
        for (int k = 0; k <= 8; ++k) {  // the outer arc, top tip to bottom tip
            const float a = (static_cast<float>(k) / 8 - 0.5f) * 3.14159265f * 0.8f;
            outline.push_back({px + side * (reach - bite + bite * std::cos(a) + 1), by + std::sin(a) * bh / 2});
        }
        for (int k = 8; k >= 0; --k) {  // the inner edge, back up near the haft
            const float t = static_cast<float>(k) / 8, v = (t - 0.5f) * 2;
            outline.push_back({px + side * (2.5f + (reach - bite - 2.5f) * v * v), by + v * bh * 0.4f});
        }
        FillPolygon(img, outline, edge);
    }
    // The cutting edges shine.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!img.At(x, y) || static_cast<float>(y) < by - bh / 2 || std::abs(static_cast<float>(x) + 0.5f - px) < reach * 0.5f) continue;
            if (!img.At(x - 1, y) || !img.At(x + 1, y)) img.Set(x, y, c["snow_white"]);
        }
    // An iron collar where the blades meet the haft, and the hub.
    for (int y = static_cast<int>(by - 3); y <= static_cast<int>(by + 3); ++y)
        for (int x = static_cast<int>(px) - 3; x <= static_cast<int>(px) + 2; ++x) img.Set(x, y, x < static_cast<int>(px) ? c["steel_mid"] : c["steel_dark"]);
    img.Ellipse(px, py, 3.2f, 3.2f, Steel(c));
    img.Set(static_cast<int>(px), static_cast<int>(py), c["steel_deep"]);
    img.Outline(c["outline"]);
    return img;
}

// The bracket the axe hangs from.
Image AxeMount(const Palette& c) {
    Image img(14, 8);
    img.FillShape([](float x, float y) { return std::max(std::abs(x - 7) - 6 + y * 0.5f, std::abs(y - 3.5f) - 3.5f); }, 7, 3, 6, Steel(c));
    for (int x : {3, 10}) img.Set(x, 2, c["steel_hi"]), img.Set(x, 3, c["steel_deep"]);
    img.Outline(c["outline"]);
    return img;
}

// Planks on two iron bands, with a lit top edge to stand on and a dark underside.
Image Platform(const nlohmann::ordered_json& src, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t col = c["brown_mid"];
            if (y == 0) col = c["brown_light"];
            else if (y >= h - 2) col = c["brown_dark"];
            else if (x % 12 == 11) col = c["brown_dark"];  // plank ends
            else if (Noise(x, y, 47) > 0.85f) col = c["brown_light"];
            img.Set(x, y, col);
        }
    for (const auto& band : src.at("bands")) {
        const int bx = band.get<int>();
        for (int y = 0; y < h; ++y)
            for (int x = bx; x < bx + 3; ++x) img.Set(x, y, x == bx ? c["steel_light"] : x == bx + 2 ? c["steel_dark"] : c["steel_mid"]);
        img.Set(bx + 1, 2, c["steel_hi"]);
        img.Set(bx + 1, h - 3, c["steel_hi"]);
    }
    img.Outline(c["outline"]);
    return img;
}

// The iron straps that hold the planks together, with a lit rivet near each end.
void Bands(Image& img, const nlohmann::ordered_json& src, int top, const Palette& c) {
    const int h = img.height();
    for (const auto& band : src.at("bands")) {
        const int bx = band.get<int>();
        for (int y = top; y < h; ++y)
            for (int x = bx; x < bx + 3; ++x) img.Set(x, y, x == bx ? c["steel_light"] : x == bx + 2 ? c["steel_dark"] : c["steel_mid"]);
        img.Set(bx + 1, std::max(top, 2), c["steel_hi"]);
        img.Set(bx + 1, h - 3, c["steel_hi"]);
    }
}

// The winter look: the banded planks under a cap of snow whose lower edge sags in drifts.
Image WinterPlatform(const nlohmann::ordered_json& src, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t col = c["brown_mid"];
            if (y >= h - 2) col = c["brown_dark"];
            else if (x % 12 == 11) col = c["brown_dark"];
            else if (Noise(x, y, 47) > 0.85f) col = c["brown_light"];
            img.Set(x, y, col);
        }
    Bands(img, src, 3, c);
    for (int x = 0; x < w; ++x) {
        // The snow is 3 rows deep, with lumps hanging a row or two lower.
        const float n = Noise(x / 3, 0, 53);
        const int depth = 3 + (n > 0.75f ? 2 : n > 0.45f ? 1 : 0);
        for (int y = 0; y < depth; ++y) {
            std::uint8_t col = y == 0 ? c["snow_white"] : y == 1 ? c["snow_light"] : c["snow_mid"];
            if (y == depth - 1 && y > 0) col = c["snow_shadow"];
            if (x == w - 1 && y > 0) col = c["snow_shadow"];
            img.Set(x, y, col);
        }
    }
    img.Outline(c["outline"]);
    return img;
}

// The glacier look: a slab of blue ice, frosted on top, with pale cracks running through it.
Image GlacierPlatform(const nlohmann::ordered_json& src, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t col = c["ice_mid"];
            if (y == 0) col = c["snow_light"];
            else if (y == 1 || x == 0) col = c["ice_light"];
            else if (y == h - 1 || x == w - 1) col = c["granite_deep"];
            else if (y >= h - 3) col = c["ice_deep"];
            else if (Noise(x, y, 59) > 0.9f) col = c["ice_light"];
            img.Set(x, y, col);
        }
    // Cracks slant down to the right from the frosted top, with a glint where each starts.
    for (int cx : {7, 19, 33, 42}) {
        for (int y = 2; y < h - 2; ++y) img.Set(cx + y / 2, y, y < 5 ? c["snow_light"] : c["ice_light"]);
        img.Set(cx + 1, 2, c["snow_white"]);
    }
    img.Outline(c["outline"]);
    return img;
}

// The cave look: a stone slab of three blocks, moss over its top and hanging down its face.
Image CavePlatform(const nlohmann::ordered_json& src, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    Image img(w, h);
    const int block = w / 3;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t col = c["cave_light"];
            if (y >= h - 2) col = y == h - 1 ? c["cave_deep"] : c["cave_dark"];
            else if (x % block == block - 1) col = c["cave_dark"];  // seams between blocks
            else if (x % block == 0) col = c["cave_hi"];
            else if (Noise(x, y, 61) > 0.8f) col = c["cave_mid"];
            img.Set(x, y, col);
        }
    for (int x = 0; x < w; ++x) {
        const float n = Noise(x / 2, 1, 67);
        const int hang = n > 0.8f ? 5 : n > 0.5f ? 4 : 2;
        for (int y = 0; y < hang; ++y) img.Set(x, y, y == 0 ? c["moss_light"] : y == hang - 1 ? c["moss_dark"] : c["moss_mid"]);
    }
    img.Outline(c["outline"]);
    return img;
}

// The dungeon look: dark planks bound by the iron bands, with a ring riveted to each band where
// the chains it hangs from would hook in.
Image DungeonPlatform(const nlohmann::ordered_json& src, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t col = c["brown_mid"];
            if (y == 0) col = c["brown_light"];
            else if (y >= h - 2) col = c["brown_dark"];
            else if (x % 12 == 11 || y == h / 2) col = c["brown_dark"];  // plank ends and a split
            else if (Noise(x, y, 71) > 0.88f) col = c["brown_dark"];
            img.Set(x, y, col);
        }
    // Iron edging along the top and bottom.
    for (int x = 0; x < w; ++x) img.Set(x, 1, c["steel_dark"]), img.Set(x, h - 1, c["steel_deep"]);
    for (const auto& band : src.at("bands")) {
        const int bx = band.get<int>();
        for (int y = 0; y < h; ++y)
            for (int x = bx - 1; x < bx + 4; ++x) img.Set(x, y, x == bx - 1 ? c["steel_mid"] : x == bx + 3 ? c["outline"] : c["steel_deep"]);
        // The ring: lit on its upper left, its dark hole standing out against the band.
        const float rx = static_cast<float>(bx) + 1.5f, ry = 5.0f;
        for (int y = 2; y < h - 1; ++y)
            for (int x = bx - 1; x < bx + 4; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - rx, static_cast<float>(y) + 0.5f - ry);
                if (d < 1.0f) img.Set(x, y, c["outline"]);
                else if (d <= 2.6f) img.Set(x, y, x + y < bx + 6 ? c["steel_hi"] : c["steel_light"]);
            }
        img.Set(bx + 1, h - 2, c["steel_hi"]);
    }
    img.Outline(c["outline"]);
    return img;
}

Image PlatformLook(const nlohmann::ordered_json& src, const std::string& look, const Palette& c) {
    if (look == "winter") return WinterPlatform(src, c);
    if (look == "glacier") return GlacierPlatform(src, c);
    if (look == "cave") return CavePlatform(src, c);
    if (look == "dungeon") return DungeonPlatform(src, c);
    throw std::runtime_error("platform.looks: unknown look '" + look + "'");
}

// The spring pad: a stone foot, a coiled spring `spring` pixels tall, and a red plate on top.
Image JumpPad(const nlohmann::ordered_json& src, int spring, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1];
    const int base = src.at("base"), plate = src.at("plate"), coils = src.at("coils");
    Image img(w, h);
    for (int y = h - base; y < h; ++y)
        for (int x = 1; x < w - 1; ++x) img.Set(x, y, y == h - base ? c["stone_light"] : x > w - 4 ? c["stone_dark"] : c["stone_mid"]);
    // The spring zigzags between the foot and the plate.
    const int bottom = h - base - 1, top = bottom - spring;
    for (int y = top; y <= bottom; ++y) {
        const float t = spring > 0 ? static_cast<float>(y - top) / static_cast<float>(spring) : 0;
        const float swing = std::sin(t * static_cast<float>(coils) * 3.14159265f);
        const int x = w / 2 + static_cast<int>(std::lround(swing * 4.5f));
        img.Set(x, y, swing > 0 ? c["steel_light"] : c["steel_dark"]);
        img.Set(x + 1, y, c["steel_mid"]);
    }
    for (int y = top - plate; y < top; ++y)
        for (int x = 1; x < w - 1; ++x) img.Set(x, y, y == top - plate ? c["red_hi"] : y == top - 1 ? c["red_dark"] : c["red_light"]);
    img.Set(3, top - plate + 1, c["gold_light"]);
    img.Set(w - 4, top - plate + 1, c["gold_light"]);
    img.Outline(c["outline"]);
    return img;
}

// A stone plate inlaid with chevrons pointing right; the one at `lit` glows, its neighbours less.
Image SpeedPad(const nlohmann::ordered_json& src, int lit, const Palette& c) {
    const int w = src.at("size")[0], h = src.at("size")[1], arrows = src.at("arrows");
    Image img(w, h);
    for (int y = 1; y < h; ++y)
        for (int x = 0; x < w; ++x) img.Set(x, y, y == 1 ? c["stone_light"] : y == h - 1 ? c["stone_dark"] : c["stone_mid"]);
    const int step = w / (arrows + 1);
    for (int i = 0; i < arrows; ++i) {
        const int ax = step * (i + 1) - 2;
        const int glow = (i - lit + 4 * arrows) % (arrows + 1);
        const std::uint8_t col = glow == 0 ? c["ice_light"] : glow == 1 ? c["ice_mid"] : c["ice_deep"];
        for (int y = 2; y < h - 1; ++y) {
            const int off = std::abs(y - (h + 1) / 2);
            img.Set(ax - off + 2, y, col);
            img.Set(ax - off + 3, y, glow == 0 ? c["snow_white"] : col);
        }
    }
    img.Outline(c["outline"]);
    return img;
}

}  // namespace

void DrawTraps(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const auto& hammer = source.at("hammer");
    const Image head = HammerHead(hammer, palette);
    atlas.Add("hammer_head", head, head.width() / 2, head.height() / 2);
    atlas.Add("hammer_rod", Rod(hammer, palette), hammer.at("rod")[0].get<int>() / 2, 0);
    const int mw = hammer.at("mount")[0], mh = hammer.at("mount")[1];
    atlas.Add("hammer_mount", Mount(mw, mh, palette), mw / 2, mh - 2);

    const auto& axe = source.at("axe");
    atlas.Add("axe", Axe(axe, palette), axe.at("pivot")[0], axe.at("pivot")[1]);
    atlas.Add("axe_mount", AxeMount(palette), 7, 4);

    const auto& platform = source.at("platform");
    atlas.Add("platform", Platform(platform, palette), platform.at("size")[0].get<int>() / 2, 0);
    for (const auto& look : platform.at("looks")) {
        const std::string name = look.get<std::string>();
        atlas.Add("platform_" + name, PlatformLook(platform, name, palette), platform.at("size")[0].get<int>() / 2, 0);
    }

    const auto& pad = source.at("jumppad");
    const int padW = pad.at("size")[0], padH = pad.at("size")[1];
    int i = 0;
    for (const auto& frame : pad.at("frames")) atlas.Add("jumppad_" + std::to_string(i++), JumpPad(pad, frame.at("spring"), palette), padW / 2, padH);

    const auto& speed = source.at("speedpad");
    const int frames = speed.at("frames"), speedW = speed.at("size")[0], speedH = speed.at("size")[1];
    for (int f = 0; f < frames; ++f) atlas.Add("speedpad_" + std::to_string(f), SpeedPad(speed, f, palette), speedW / 2, speedH);
}

}  // namespace artgen
