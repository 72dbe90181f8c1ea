// The props a strike breaks (crate, barrel, pot: an intact frame and pieces flying apart onto the
// floor) and the treasure chest (closed, and its lid rising over the gold), from assets/art/props.json.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "<prop>_0" and "<prop>_break_<i>" for crate, barrel and pot, "chest_closed_0" and
/// "chest_open_<i>"; every sprite's pivot is its bottom centre.
void DrawBreakables(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
