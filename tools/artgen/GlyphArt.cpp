/*
 * Draws gamepad button glyphs in code, at the sizes the JSON gives, and adds them to the atlas
 * under names that callers can look up. DrawPadGlyphs loops over three layouts for the buttons
 * that differ, then adds the d-pad and stick glyphs the layouts share. Face, Small and Stick start
 * from Round, which returns a disc already outlined, and set symbol or letter pixels over its
 * body. Pill and Dpad fill their own shape and outline it last. Colours are palette indices looked
 * up by name, and index 0 means a clear pixel.
 */
#include "tools/artgen/GlyphArt.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Image.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// Letters five pixels wide and seven high: the few a pad prints on its buttons.
struct Letter {
    char c;
    const char* rows[7];
};
// A character missing here draws nothing, so a new label needs its letters added first. Each row
// must hold five characters, because DrawLetter reads columns 0 to 4 without checking the length.
constexpr Letter LETTERS[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
};

void DrawLetter(Image& img, char c, int x, int y, std::uint8_t color) {
    for (const Letter& l : LETTERS)
        if (l.c == c)
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (l.rows[row][col] == '#') img.Set(x + col, y + row, color);
}

// Letters side by side with a pixel between them, centred in the image.
void DrawText(Image& img, const std::string& text, std::uint8_t color) {
    // Each letter takes six pixels, five of glyph and one of gap, and the last gap is dropped:
    // "LB" is 2 * 6 - 1 = 11 wide, so in an image 20 wide it starts at x = 4. Empty text gives -1,
    // but then the loop draws nothing.
    const int width = static_cast<int>(text.size()) * 6 - 1;
    int x = (img.width() - width) / 2;
    for (char c : text) {
        DrawLetter(img, c, x, (img.height() - 7) / 2, color);
        x += 6;
    }
}

// A round button lit from the top: a light rim above, a dark one below.
Image Round(int size, std::uint8_t top, std::uint8_t body, std::uint8_t bottom, const Palette& c) {
    Image img(size, size);
    // The radius stops one pixel short of the edge to leave room for the outline. At size 16 the
    // centre is 8 and r is 7: in row 7 the pixel at x = 1 is about 6.5 away and gets filled, while
    // x = 0 is about 7.5 away and stays clear for Outline.
    const float centre = static_cast<float>(size) / 2, r = centre - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre, dy = static_cast<float>(y) + 0.5f - centre;
            const float d = std::hypot(dx, dy);
            if (d > r) continue;
            img.Set(x, y, d > r - 1.2f ? (dy < 0 ? top : bottom) : body);
        }
    img.Outline(c["outline"]);
    return img;
}

// A rounded pill (shoulder buttons), with its label.
Image Pill(int w, int h, const std::string& label, const Palette& c) {
    Image img(w, h);
    const float r = static_cast<float>(h) / 2 - 1;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // The nearest point on the line between the two end-cap centres; clamping to it gives
            // round ends and a straight middle. With w = 20 and h = 12, r is 5 and cx stays within
            // 6 to 14, so a pixel at 2.5 is measured from 6, and one at 10.5 from the point
            // straight above or below it.
            const float cx = std::fmax(r + 1, std::fmin(px, static_cast<float>(w) - r - 1));
            if (std::hypot(px - cx, py - static_cast<float>(h) / 2) > r) continue;
            // Row 0 is left clear, so y <= 2 lights the first two filled rows and y >= h - 3
            // darkens the last two.
            img.Set(x, y, y <= 2 ? c["steel_mid"] : y >= h - 3 ? c["stone_deep"] : c["steel_deep"]);
        }
    DrawText(img, label, c["snow_white"]);
    img.Outline(c["outline"]);
    return img;
}

// The name goes into the atlas key and is also what Face and Small compare, so changing it changes
// the drawing too. The shoulder labels are left, then right.
struct Layout {
    const char* name;
    const char* shoulders[2];
};

// The four face buttons by SDL's names: south (a), east (b), west (x), north (y).
Image Face(int size, const std::string& layout, char button, const Palette& c) {
    const int mid = size / 2;
    if (layout == "xbox") {
        // Filled in the colour of its letter, the letter in white (dark on yellow).
        const char* tone = button == 'a' ? "moss" : button == 'b' ? "red" : button == 'x' ? "mana" : "gold";
        const std::string t = tone;
        Image img = t == "moss" ? Round(size, c["moss_light"], c["moss_mid"], c["moss_dark"], c)
                    : t == "red" ? Round(size, c["red_hi"], c["red_light"], c["red_mid"], c)
                    : t == "mana" ? Round(size, c["mana_light"], c["mana_mid"], c["mana_dark"], c)
                                  : Round(size, c["gold_hi"], c["gold_light"], c["gold_mid"], c);
        // Button names are lower case but LETTERS holds capitals, so the character is shifted: 'x'
        // - 'a' + 'A' is 'X'.
        DrawText(img, std::string(1, static_cast<char>(button - 'a' + 'A')), t == "gold" ? c["outline"] : c["snow_white"]);
        return img;
    }
    if (layout == "nintendo") {
        Image img = Round(size, c["steel_light"], c["steel_dark"], c["steel_deep"], c);
        DrawText(img, std::string(1, static_cast<char>(button - 'a' + 'A')), c["snow_white"]);
        return img;
    }
    // PlayStation: a dark button with its coloured symbol (cross, circle, square, triangle).
    Image img = Round(size, c["steel_mid"], c["steel_deep"], c["stone_deep"], c);
    // Symbols span seven pixels whatever the button size, from mid - 3 to mid + 3: columns 5 to 11
    // at size 16. A larger button gets a wider margin, not a larger symbol.
    const float lo = static_cast<float>(mid - 3), hi = static_cast<float>(mid + 3);
    switch (button) {
        case 'a': {
            const std::uint8_t col = c["mana_hi"];
            img.Line(lo, lo, hi, hi, col);
            img.Line(hi, lo, lo, hi, col);
            break;
        }
        case 'b':
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    // Measured from pixel to pixel, so the ring is symmetric about mid. The band
                    // takes offsets (3, 0), (3, 1) and (2, 2), at 3, 3.16 and 2.83, and leaves out
                    // (2, 1) at 2.24 and (3, 2) at 3.6, which makes a closed ring one pixel thick.
                    const float d = std::hypot(static_cast<float>(x - mid), static_cast<float>(y - mid));
                    if (d > 2.3f && d < 3.5f) img.Set(x, y, c["red_hi"]);
                }
            break;
        case 'x':
            for (int i = mid - 3; i <= mid + 3; ++i) {
                img.Set(i, mid - 3, c["peak_glow"]);
                img.Set(i, mid + 3, c["peak_glow"]);
                img.Set(mid - 3, i, c["peak_glow"]);
                img.Set(mid + 3, i, c["peak_glow"]);
            }
            break;
        // The triangle for y. Its base sits on hi - 1, so at size 16 the apex is at (8, 5) and the
        // base runs along row 10 from x = 5 to 11.
        default: {
            const std::uint8_t col = c["moss_light"];
            img.Line(static_cast<float>(mid), lo, lo, hi - 1, col);
            img.Line(static_cast<float>(mid), lo, hi, hi - 1, col);
            img.Line(lo, hi - 1, hi, hi - 1, col);
            break;
        }
    }
    return img;
}

// Start and back: Xbox and PlayStation print lines and squares, Nintendo a plus and a minus.
Image Small(int size, const std::string& layout, bool start, const Palette& c) {
    Image img = Round(size, c["steel_mid"], c["steel_deep"], c["stone_deep"], c);
    const int mid = size / 2;
    const std::uint8_t col = c["snow_light"];
    if (layout == "nintendo") {
        // The bar alone is the minus for back; start adds the upright that makes it a plus.
        for (int i = mid - 3; i <= mid + 3; ++i) img.Set(i, mid, col);
        if (start)
            for (int i = mid - 3; i <= mid + 3; ++i) img.Set(mid, i, col);
        return img;
    }
    if (start) {
        for (int row : {mid - 2, mid, mid + 2})
            for (int x = mid - 3; x <= mid + 3; ++x) img.Set(x, row, col);
    } else {
        // Two overlapping squares: the front one is drawn whole, and the loop below adds only the
        // right and bottom edges of the one behind. With mid = 6 the front covers 3 to 7, and the
        // other shows as column 8 and row 8, each from 5 to 8.
        for (int i = 0; i <= 4; ++i) {
            img.Set(mid - 3 + i, mid - 3, col);
            img.Set(mid - 3 + i, mid + 1, col);
            img.Set(mid - 3, mid - 3 + i, col);
            img.Set(mid + 1, mid - 3 + i, col);
        }
        for (int i = 0; i <= 3; ++i) {
            img.Set(mid + 2, mid - 1 + i, col);
            img.Set(mid - 1 + i, mid + 2, col);
        }
    }
    return img;
}

// The d-pad as a cross, the arm to press lit.
Image Dpad(int size, int dx, int dy, const Palette& c) {
    Image img(size, size);
    const int mid = size / 2, arm = size / 6;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Each bar is 2 * arm + 1 pixels thick, 7 at size 18, and stops one pixel from the
            // image edge so that Outline can close its ends.
            const bool across = std::abs(y - mid) <= arm && x > 0 && x < size - 1;
            const bool down = std::abs(x - mid) <= arm && y > 0 && y < size - 1;
            if (!across && !down) continue;
            const int ox = x - mid, oy = y - mid;
            // A pixel more than `arm` from the middle along the pressed axis can only lie in that
            // axis's bar, so the hub stays dark. At size 18, with mid 9 and arm 3, dx = 1 lights x
            // = 13 to 16 and dx = -1 lights x = 1 to 5.
            const bool lit = (dx != 0 && ox * dx > arm) || (dy != 0 && oy * dy > arm);
            img.Set(x, y, lit ? c["snow_white"] : c["steel_dark"]);
        }
    img.Outline(c["outline"]);
    return img;
}

// A stick seen from above: its cap in a ring, with its letter, or arrows for a sideways push.
Image Stick(int size, const std::string& label, bool sideways, const Palette& c) {
    Image img = Round(size, c["steel_mid"], c["steel_deep"], c["stone_deep"], c);
    const int mid = size / 2;
    if (sideways) {
        const std::uint8_t col = c["snow_white"];
        // A sideways push ignores the label. The shaft's ends are the arrow tips, and the heads
        // widen inwards from them: at size 16 the tips are at x = 2 and 13, and the right head has
        // pixels at x = 12 and 11.
        for (int x = 2; x <= size - 3; ++x) img.Set(x, mid, col);
        for (int i = 1; i <= 2; ++i) {
            img.Set(2 + i, mid - i, col);
            img.Set(2 + i, mid + i, col);
            img.Set(size - 3 - i, mid - i, col);
            img.Set(size - 3 - i, mid + i, col);
        }
        return img;
    }
    DrawText(img, label, c["snow_white"]);
    return img;
}

}  // namespace

void DrawPadGlyphs(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    // `at` throws when a size is missing, so an incomplete source stops here before anything is
    // added.
    const int face = source.at("face"), small = source.at("small"), dpad = source.at("dpad");
    const int sw = source.at("shoulder")[0], sh = source.at("shoulder")[1];
    const Layout layouts[] = {{"xbox", {"LB", "RB"}}, {"playstation", {"L1", "R1"}}, {"nintendo", {"L", "R"}}};
    for (const Layout& l : layouts) {
        const std::string prefix = std::string("glyph_") + l.name + "_";
        for (char b : {'a', 'b', 'x', 'y'}) atlas.Add(prefix + b, Face(face, l.name, b, palette), 0, 0);
        atlas.Add(prefix + "leftshoulder", Pill(sw, sh, l.shoulders[0], palette), 0, 0);
        atlas.Add(prefix + "rightshoulder", Pill(sw, sh, l.shoulders[1], palette), 0, 0);
        atlas.Add(prefix + "start", Small(small, l.name, true, palette), 0, 0);
        atlas.Add(prefix + "back", Small(small, l.name, false, palette), 0, 0);
    }
    // The two numbers are the direction of the pressed arm; y grows downwards, so up is -1.
    atlas.Add("glyph_dpup", Dpad(dpad, 0, -1, palette), 0, 0);
    atlas.Add("glyph_dpdown", Dpad(dpad, 0, 1, palette), 0, 0);
    atlas.Add("glyph_dpleft", Dpad(dpad, -1, 0, palette), 0, 0);
    atlas.Add("glyph_dpright", Dpad(dpad, 1, 0, palette), 0, 0);
    atlas.Add("glyph_leftstick", Stick(face, "L", false, palette), 0, 0);
    atlas.Add("glyph_rightstick", Stick(face, "R", false, palette), 0, 0);
    atlas.Add("glyph_move", Stick(face, "", true, palette), 0, 0);
}

}  // namespace artgen
