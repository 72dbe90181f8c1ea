// BitmapFont: a tiny 3×5 pixel font drawn from a table in code, for world-space text at the world
// picture's resolution: digits, capital letters (small ones draw as capitals) and common signs.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class BitmapFont {
public:
    static constexpr int GLYPH_WIDTH = 3, GLYPH_HEIGHT = 5, ADVANCE = 4, LINE_HEIGHT = 6;

    explicit BitmapFont(RenderDevice& device) : device(device) {}
    ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    /// Size in font pixels of `text` (lines split at '\n').
    static Vector2 Measure(std::string_view text);
    /// True when the font has a glyph for `c` (others draw as a box).
    static bool HasGlyph(char c);
    /// The glyph of `c` as GLYPH_WIDTH×GLYPH_HEIGHT characters, row by row, '#' lit (the box for
    /// characters the font lacks), for tools that draw the same letters into their own pictures.
    static std::string_view GlyphRows(char c);

    /// Draws `text` with its top-left corner at `topLeft` (output pixels), `scale` output pixels a font pixel.
    void Draw(std::string_view text, Vector2 topLeft, float scale, Color color);

private:
    TextureId Texture();
    RenderDevice& device;
    TextureId texture = 0;
};

}  // namespace engine
