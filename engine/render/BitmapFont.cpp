/*
 * Draws and measures text with a fixed-width font held as strings in a table. The first Draw packs
 * all glyphs into one texture, a single row in table order, so a glyph's table index also gives
 * its place in the texture. Texture, Draw, HasGlyph and GlyphRows share that index, which makes
 * the order of the table matter. The font uses its device until destruction, so the device must
 * outlive it.
 */
#include "engine/render/BitmapFont.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

namespace {

// Each glyph: five rows of three pixels, '#' lit. The last entry draws characters we lack.
struct Glyph {
    // Matched after upper-casing, so an entry for a small letter would never be found.
    char c;
    // Fifteen characters with no separators: the pixel in column x of row y is at y * 3 + x.
    const char* rows;
};
// New glyphs go before the last entry, because GlyphIndex falls back to the final index for
// unknown characters.
constexpr Glyph kGlyphs[] = {
    {' ', "..............."}, {'0', "####.##.##.####"}, {'1', ".#.##..#..#.###"}, {'2', "###..#####..###"},
    {'3', "###..####..####"}, {'4', "#.##.####..#..#"}, {'5', "####..###..####"}, {'6', "####..####.####"},
    {'7', "###..#..#..#..#"}, {'8', "####.#####.####"}, {'9', "####.####..####"}, {'A', ".#.#.#####.##.#"},
    {'B', "##.#.###.#.###."}, {'C', ".###..#..#...##"}, {'D', "##.#.##.##.###."}, {'E', "####..##.#..###"},
    {'F', "####..##.#..#.."}, {'G', ".###..#.##.#.##"}, {'H', "#.##.#####.##.#"}, {'I', "###.#..#..#.###"},
    {'J', "..#..#..##.#.#."}, {'K', "#.##.###.#.##.#"}, {'L', "#..#..#..#..###"}, {'M', "#.########.##.#"},
    {'N', "##.#.##.##.##.#"}, {'O', ".#.#.##.##.#.#."}, {'P', "##.#.###.#..#.."}, {'Q', ".#.#.##.###..##"},
    {'R', "##.#.###.#.##.#"}, {'S', ".###...#...###."}, {'T', "###.#..#..#..#."}, {'U', "#.##.##.##.####"},
    {'V', "#.##.##.##.#.#."}, {'W', "#.##.########.#"}, {'X', "#.##.#.#.#.##.#"}, {'Y', "#.##.#.#..#..#."},
    {'Z', "###..#.#.#..###"}, {'+', "....#.###.#...."}, {'-', "......###......"}, {'!', ".#..#..#.....#."},
    {'?', "###..#.#.....#."}, {'.', ".............#."}, {',', "..........#.#.."}, {':', "....#.....#...."},
    {'/', "..#..#.#.#..#.."}, {'%', "#.#..#.#.#..#.#"}, {'(', ".#.#..#..#...#."}, {')', ".#...#..#..#.#."},
    {'\'', ".#..#.........."}, {'"', "#.##.#........."}, {'*', "...#.#.#.#.#..."}, {'=', "...###...###..."},
    {'<', "..#.#.#...#...#"}, {'>', "#...#...#.#.#.."}, {'_', "............###"}, {'#', "#.#####.#####.#"},
    {'\x7f', "####.##.##.####"},
};
constexpr int kGlyphCount = static_cast<int>(sizeof(kGlyphs) / sizeof(kGlyphs[0]));

int GlyphIndex(char c) {
    // toupper is undefined for negative values other than EOF, and a plain char can be negative,
    // hence the cast to unsigned char.
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int i = 0; i < kGlyphCount; ++i)
        if (kGlyphs[i].c == up) return i;
    return kGlyphCount - 1;
}

}  // namespace

BitmapFont::~BitmapFont() {
    if (texture) device.DestroyTexture(texture);
}

// The fallback index stands for "not found", so the box's own character counts as lacking too.
bool BitmapFont::HasGlyph(char c) { return GlyphIndex(c) != kGlyphCount - 1; }

std::string_view BitmapFont::GlyphRows(char c) { return kGlyphs[GlyphIndex(c)].rows; }

Vector2 BitmapFont::Measure(std::string_view text) {
    int lines = 1, longest = 0, current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        longest = std::max(longest, ++current);
    }
    const float w = longest ? static_cast<float>(longest * ADVANCE - 1) : 0;
    return {w, static_cast<float>(lines * LINE_HEIGHT - 1)};
}

TextureId BitmapFont::Texture() {
    if (texture) return texture;
    // One row of glyphs, white where lit, so any colour can tint them.
    const int w = kGlyphCount * GLYPH_WIDTH;
    // Starts fully transparent, so only lit pixels need writing.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w * GLYPH_HEIGHT) * 4, 0);
    for (int g = 0; g < kGlyphCount; ++g) {
        const std::string rows = kGlyphs[g].rows;
        for (int i = 0; i < GLYPH_WIDTH * GLYPH_HEIGHT && i < static_cast<int>(rows.size()); ++i) {
            if (rows[static_cast<size_t>(i)] != '#') continue;
            // For i = 7 this gives column 1 of row 2 within the glyph, shifted right by 3 pixels
            // for each glyph before it.
            const int x = g * GLYPH_WIDTH + i % GLYPH_WIDTH, y = i / GLYPH_WIDTH;
            std::uint8_t* p = &pixels[static_cast<size_t>(y * w + x) * 4];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    }
    texture = device.CreateTexture(w, GLYPH_HEIGHT, pixels.data(), false);
    device.SetBlendMode(texture, BlendMode::BLEND);
    return texture;
}

void BitmapFont::Draw(std::string_view text, Vector2 topLeft, float scale, Color color) {
    const TextureId tex = Texture();
    float x = topLeft.x, y = topLeft.y;
    for (char c : text) {
        // A line break returns to the starting x and moves down 6 font pixels, matching the line
        // height in Measure.
        if (c == '\n') {
            x = topLeft.x;
            y += LINE_HEIGHT * scale;
            continue;
        }
        // A space draws nothing but still advances, as does an unknown character, which draws the
        // box.
        if (c != ' ') {
            const float gx = static_cast<float>(GlyphIndex(c) * GLYPH_WIDTH);
            device.DrawTexture(tex, {gx, 0, GLYPH_WIDTH, GLYPH_HEIGHT}, {x, y, GLYPH_WIDTH * scale, GLYPH_HEIGHT * scale}, color);
        }
        x += ADVANCE * scale;
    }
}

}  // namespace engine
