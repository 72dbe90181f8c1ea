// The game's icon (assets/art/icon.json): the knight's plumed helm over a crossed sword on a round
// winter-night badge, drawn afresh at each size so larger icons get finer detail, not bigger pixels.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/artgen/Image.h"

namespace artgen {

class Palette;

/// The icon `size` pixels square; the source's coordinates are on a 32-pixel grid.
Image DrawIcon(const nlohmann::ordered_json& source, const Palette& palette, int size);
/// Writes <outDir>/icon_<size>.png for every size the source lists; returns the paths written.
std::vector<std::string> WriteIcons(const nlohmann::ordered_json& source, const Palette& palette, const std::string& outDir);

}  // namespace artgen
