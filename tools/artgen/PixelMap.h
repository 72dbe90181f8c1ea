// Sprites drawn pixel by pixel in a source: rows of characters, each standing for a palette colour,
// for small pieces where every pixel is a choice (HUD icons, a skull).
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "tools/artgen/Image.h"

namespace artgen {

class Palette;

/// An image from `rows` (equal-length strings; '.' is clear) whose characters `colors` maps to
/// palette names; throws naming `what` on a ragged row or an unmapped character.
Image PixelMap(const Palette& palette, const nlohmann::ordered_json& rows, const nlohmann::ordered_json& colors, const std::string& what);

}  // namespace artgen
