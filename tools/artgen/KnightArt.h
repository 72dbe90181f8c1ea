// The player knight, drawn from poses (assets/art/knight.json): every frame of every animation is
// a pose of the same jointed figure, so proportions, palette and lighting match across frames.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "<animation>_<frame>" sprites of the knight described by `source` to `atlas`.
void DrawKnight(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
