// Lettering: titles and captions drawn with the game's own 3x5 bitmap font into a sprite of the
// palette, outlined so they read over any shot.
#pragma once

#include <string>

#include "tools/artgen/Image.h"

namespace artgen {
class Palette;
}

namespace videogen {

/// `text` (lines split at '\n', each centred) in a style: "title" (large icy capitals with a shadow),
/// "subtitle" (gold, twice the font's size) or "caption" (white, the font's own size).
artgen::Image Letter(const std::string& text, const std::string& style, const artgen::Palette& palette);

}  // namespace videogen
