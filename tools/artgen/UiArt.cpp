/*
 * Draws the menu pictures and the enemy health bar from a JSON source and adds them to an atlas
 * under fixed names. DrawUi reads texts and sizes, and each helper paints one finished image from
 * palette colours, which DrawUi hands over with a reference point, mostly the picture's middle.
 * Nothing is shared between pictures but the font and the palette. Within a picture the order of
 * painting matters, since later shapes cover earlier ones and the outline goes round what is there
 * already.
 */
#include "tools/artgen/UiArt.h"

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

using Glyph = std::vector<std::string>;

// Looks up one character as a one-letter key. A character absent from the font throws and ends the
// run, so the title text and the level digits may use only letters the source defines.
Glyph GlyphOf(const nlohmann::ordered_json& font, char letter) {
    const std::string key(1, letter);
    if (!font.contains(key)) throw std::runtime_error(std::string("font has no glyph '") + letter + "'");
    return font.at(key).get<Glyph>();
}

// Letters `scale` pixels a dot, coloured by `shade(row of the glyph, rows)`.
template <class Shade>
void Letter(Image& img, const Glyph& glyph, int x, int y, int scale, Shade shade) {
    // Only '#' dots are painted, so whatever lies behind a letter shows through its gaps. The
    // shade is chosen per glyph row, which makes colour bands `scale` pixels high.
    const int rows = static_cast<int>(glyph.size());
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < static_cast<int>(glyph[r].size()); ++col)
            if (glyph[r][col] == '#') img.Rect(x + col * scale, y + r * scale, scale, scale, shade(r, rows));
}

// Ice lettering: bright at the top, deep blue at the foot, outlined, over a dark drop shadow.
Image Title(const nlohmann::ordered_json& font, const nlohmann::ordered_json& src, const Palette& c) {
    const std::string text = src.at("text");
    const int scale = src.at("scale"), spacing = src.at("spacing");
    // Glyphs are taken as 5 dots wide and 7 high. With scale 3 and spacing 1 a letter starts every
    // (5 + 1) * 3 = 18 pixels.
    const int advance = (5 + spacing) * scale;
    // The gap after the last letter is dropped and a margin added for the outline and the shadow:
    // two letters at that scale need 2 * 18 - 3 + 4 = 37 pixels.
    const int width = static_cast<int>(text.size()) * advance - spacing * scale + 4, height = 7 * scale + 5;
    Image shadow(width, height), letters(width, height);
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph glyph = GlyphOf(font, text[i]);
        const int x = 2 + static_cast<int>(i) * advance;
        Letter(shadow, glyph, x + 1, 3, scale, [&](int, int) { return c["sky_0"]; });
        Letter(letters, glyph, x, 2, scale, [&](int row, int rows) {
            // Runs from 0 in the top row to 1 in the bottom row. With seven rows, rows 0 and 1 are
            // white, row 2 light ice, rows 3 and 4 mid ice, and rows 5 and 6 deep blue.
            const float t = static_cast<float>(row) / static_cast<float>(rows - 1);
            return t < 0.2f ? c["snow_white"] : t < 0.45f ? c["ice_light"] : t < 0.75f ? c["ice_mid"] : c["snow_deep"];
        });
    }
    // Each layer gets its own outline before they are joined, and the letters go on last so that
    // they lie over the shadow.
    shadow.Outline(c["sky_0"]);
    letters.Outline(c["outline"]);
    shadow.Blit(letters, 0, 0);
    return shadow;
}

// A heraldic shield: straight sides, a pointed foot.
float ShieldDistance(float x, float y, float w, float h) {
    // Negative inside the shield and positive outside, as FillShape's callers here use it. It
    // measures sideways to the nearer edge, not the true shortest distance.
    const float cx = w / 2, inset = 1.5f;
    const float shoulder = h * 0.55f;
    if (y < inset || y > h - inset) return 1;
    if (y <= shoulder) return std::abs(x - cx) - (cx - inset);
    // The half width shrinks with the square of t, so the sides curve in slowly and then fast. For
    // a half width of 8.5, halfway down the foot leaves 8.5 * 0.75 = 6.375, and the point leaves
    // 0.
    const float t = (y - shoulder) / (h - inset - shoulder);  // 0 at the shoulder, 1 at the point
    return std::abs(x - cx) - (cx - inset) * (1 - t * t);
}

// Paints rim, field and then the emblem. The digit is used only for an open badge; a locked one
// shows a padlock in its place.
Image Badge(const nlohmann::ordered_json& font, int w, int h, char digit, bool open, int digitScale, const Palette& c) {
    Image img(w, h);
    const Ramp rim = open ? Ramp{c["gold_hi"], c["gold_light"], c["gold_mid"], c["gold_dark"]}
                          : Ramp{c["stone_light"], c["stone_mid"], c["stone_dark"], c["stone_deep"]};
    const Ramp field = open ? Ramp{c["sky_4"], c["sky_3"], c["sky_2"], c["sky_1"]}
                            : Ramp{c["stone_mid"], c["stone_dark"], c["stone_deep"], c["stone_deep"]};
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    img.FillShape([&](float x, float y) { return ShieldDistance(x, y, fw, fh); }, fw / 2, fh / 2, fw / 2, rim);
    // The same shield, 5 pixels smaller each way and shifted by 2.5, is painted over the rim,
    // which leaves a band 2.5 pixels wide along the straight sides.
    img.FillShape([&](float x, float y) { return ShieldDistance(x - 2.5f, y - 2.5f, fw - 5, fh - 5); }, fw / 2, fh / 2, fw / 2, field);
    if (open) {
        const Glyph glyph = GlyphOf(font, digit);
        // Centres the 5 by 7 glyph, then lifts it one pixel. A 24 by 28 badge with digitScale 2
        // puts it at x 7, y 6.
        const int gx = (w - 5 * digitScale) / 2, gy = (h - 7 * digitScale) / 2 - 1;
        Letter(img, glyph, gx + 1, gy + 1, digitScale, [&](int, int) { return c["sky_0"]; });
        Letter(img, glyph, gx, gy, digitScale, [&](int row, int) { return row < 3 ? c["snow_white"] : c["snow_light"]; });
    } else {
        // A padlock: a shackle over a body with a keyhole.
        const float cx = fw / 2, cy = fh / 2;
        const Ramp iron{c["steel_hi"], c["steel_light"], c["steel_mid"], c["steel_dark"]};
        img.FillShape([&](float x, float y) {
            const float d = std::hypot(x - cx, y - (cy - 3));
            // A ring of radius 3.5 and 2.4 pixels thick, cut off below cy - 1 so that only the
            // arch is left.
            return y > cy - 1 ? 1.0f : std::abs(d - 3.5f) - 1.2f;
        }, cx, cy - 3, 4, iron);
        // The body's top edge is at cy - 1.5, half a pixel above the shackle's cut ends, so no gap
        // opens between them.
        img.FillShape([&](float x, float y) { return std::max(std::abs(x - cx) - 5, std::abs(y - (cy + 2)) - 3.5f); }, cx, cy + 2, 6,
                      Ramp{c["gold_light"], c["gold_mid"], c["gold_dark"], c["gold_dark"]});
        img.Set(static_cast<int>(cx), static_cast<int>(cy + 1), c["outline"]);
        img.Set(static_cast<int>(cx), static_cast<int>(cy + 2), c["outline"]);
    }
    img.Outline(c["outline"]);
    return img;
}

// A loudspeaker with sound waves, or crossed out.
Image Speaker(int size, bool on, const Palette& c) {
    Image img(size, size);
    // Heights follow the icon's size but the x positions are fixed pixels. The cross reaches x 15,
    // so the drawing needs an icon at least 16 wide.
    const float s = static_cast<float>(size);
    const Ramp body{c["snow_white"], c["snow_light"], c["snow_mid"], c["snow_shadow"]};
    FillPolygon(img, {{2, s * 0.38f}, {5, s * 0.38f}, {9, s * 0.15f}, {9, s * 0.85f}, {5, s * 0.62f}, {2, s * 0.62f}}, body);
    if (on) {
        for (float r : {3.0f, 5.5f}) {
            // Steps of 4 degrees put the points under half a pixel apart even on the outer arc, so
            // the waves have no holes.
            for (float a = -50; a <= 50; a += 4) {
                const Vec2 p = Vec2{9, s / 2} + Vec2{std::cos(a * DEG), std::sin(a * DEG)} * r;
                img.Set(static_cast<int>(p.x), static_cast<int>(p.y), c["ice_light"]);
            }
        }
    } else {
        img.Line(11, s * 0.33f, 15, s * 0.67f, c["red_light"]);
        img.Line(11, s * 0.67f, 15, s * 0.33f, c["red_light"]);
    }
    img.Outline(c["outline"]);
    return img;
}

// An enemy's health bar: a dark frame one pixel wider on every side than the fill. Every column of
// the fill is the same, so it reads right however far the bar stretches or shrinks it.
Image EnemyBarBack(int w, int h, const Palette& c) {
    Image img(w + 2, h + 2);
    img.Rect(0, 0, w + 2, h + 2, c["outline"]);
    img.Rect(1, 1, w, h, c["red_dark"]);
    img.Rect(1, h, w, 1, c["stone_deep"]);
    return img;
}

// Top row bright, bottom row darker, the rest plain red. A bar one pixel high takes the bright
// colour, because the top row is tested first.
Image EnemyBarFill(int w, int h, const Palette& c) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) img.Rect(0, y, w, 1, y == 0 ? c["red_hi"] : y == h - 1 ? c["red_mid"] : c["red_light"]);
    return img;
}

}  // namespace

void DrawUi(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const auto& font = source.at("font");
    Image title = Title(font, source.at("title"), palette);
    // The size is read before the image is moved into the atlas; afterwards `title` can't be
    // relied on.
    const int tw = title.width(), th = title.height();
    atlas.Add("title", std::move(title), tw / 2, th / 2);

    const auto& badge = source.at("badge");
    const int bw = badge.at("size")[0], bh = badge.at("size")[1], digitScale = badge.at("digitScale");
    // Level "1" yields "level_1" and "level_1_locked". The first character is the one drawn, and
    // an empty name throws at level.at(0).
    for (const std::string level : badge.at("levels")) {
        atlas.Add("level_" + level, Badge(font, bw, bh, level.at(0), true, digitScale, palette), bw / 2, bh / 2);
        atlas.Add("level_" + level + "_locked", Badge(font, bw, bh, level.at(0), false, digitScale, palette), bw / 2, bh / 2);
    }
    const int icon = source.at("icon").at("size");
    atlas.Add("sound_on", Speaker(icon, true, palette), icon / 2, icon / 2);
    atlas.Add("sound_mute", Speaker(icon, false, palette), icon / 2, icon / 2);
    const int barW = source.at("enemybar").at("size")[0], barH = source.at("enemybar").at("size")[1];
    // The extra 1 allows for the frame, so the back and the fill refer to the same row. The fill
    // passes 0 for x, its left edge, where the back passes its middle.
    atlas.Add("enemybar_back", EnemyBarBack(barW, barH, palette), barW / 2 + 1, barH / 2 + 1);
    atlas.Add("enemybar_fill", EnemyBarFill(barW, barH, palette), 0, barH / 2);
}

}  // namespace artgen
