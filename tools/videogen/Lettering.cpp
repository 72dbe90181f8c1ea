/*
 * Lays text out on a palette image: it splits the lines, sizes the image for the longest, then
 * enlarges each set glyph cell into a square coloured by its height. The outline goes on after all
 * glyphs and the shadow is made from the outlined result, so that order matters.
 */
#include "tools/videogen/Lettering.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/render/BitmapFont.h"
#include "tools/artgen/Palette.h"

namespace videogen {

namespace {

using Font = engine::BitmapFont;

struct Style {
    int scale;
    std::vector<std::string> rows;  // colours from a glyph's top to its bottom, spread over its height
    std::string top;                // a lit top edge on every stroke, or empty
    bool shadow;
};

// Any name other than the two tested gets the plain white caption style.
Style StyleNamed(const std::string& name) {
    if (name == "title") return {4, {"ice_light", "ice_light", "ice_mid", "ice_mid", "snow_deep"}, "snow_white", true};
    if (name == "subtitle") return {2, {"gold_hi", "gold_light", "gold_light", "gold_mid"}, "", false};
    return {1, {"snow_white"}, "", false};
}

}  // namespace

artgen::Image Letter(const std::string& text, const std::string& style, const artgen::Palette& palette) {
    const Style s = StyleNamed(style);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Empty text still counts as one blank line, which keeps the height below from going negative.
    if (lines.empty()) lines.emplace_back();
    size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    const int glyphH = Font::GLYPH_HEIGHT * s.scale, lineH = Font::LINE_HEIGHT * s.scale + 2;
    const int margin = 2;  // room for the outline and the shadow
    // The last glyph needs no gap after it, so one scaled pixel is taken off; the floor of 1
    // covers text with no characters.
    const int width = std::max(1, static_cast<int>(longest) * Font::ADVANCE * s.scale - s.scale) + 2 * margin;
    const int height = (static_cast<int>(lines.size()) - 1) * lineH + glyphH + 2 * margin + (s.shadow ? 2 : 0);
    artgen::Image img(width, height);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const int lineW = static_cast<int>(line.size()) * Font::ADVANCE * s.scale - s.scale;
        const int x0 = margin + (width - 2 * margin - lineW) / 2, y0 = margin + static_cast<int>(n) * lineH;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == ' ') continue;
            const std::string_view rows = Font::GlyphRows(line[i]);
            for (int gy = 0; gy < Font::GLYPH_HEIGHT; ++gy)
                for (int gx = 0; gx < Font::GLYPH_WIDTH; ++gx) {
                    if (rows[static_cast<size_t>(gy * Font::GLYPH_WIDTH + gx)] != '#') continue;
                    const bool litAbove = gy > 0 && rows[static_cast<size_t>((gy - 1) * Font::GLYPH_WIDTH + gx)] == '#';
                    for (int py = 0; py < s.scale; ++py)
                        for (int px = 0; px < s.scale; ++px) {
                            const int y = gy * s.scale + py;
                            // Picks the colour by height within the glyph: a title glyph is 20
                            // pixels high with 5 colours, so y = 7 gives 7 * 5 / 20 = 1, the
                            // second.
                            const size_t band = static_cast<size_t>(y) * s.rows.size() / static_cast<size_t>(glyphH);
                            std::uint8_t k = palette[s.rows[band]];
                            // Only the top pixel row of a cell with nothing set above it is lit,
                            // so vertical strokes get no stripes inside.
                            if (!s.top.empty() && py == 0 && !litAbove) k = palette[s.top];
                            img.Set(x0 + static_cast<int>(i) * Font::ADVANCE * s.scale + gx * s.scale + px, y0 + y, k);
                        }
                }
        }
    }
    img.Outline(palette["outline"]);
    if (s.shadow) {
        // A drop shadow two pixels down, under everything already drawn.
        artgen::Image shadowed(img.width(), img.height());
        // The shadow must be laid down before the lettering is copied over it; the two extra rows
        // in the height leave room for its offset.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.At(x, y)) shadowed.Set(x, y + 2, palette["sky_0"]);
        shadowed.Blit(img, 0, 0);
        return shadowed;
    }
    return img;
}

}  // namespace videogen
