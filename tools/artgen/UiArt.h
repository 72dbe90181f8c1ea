// The menu's pictures: the title lettering, a badge per level (open and locked) and the sound
// switch's two icons, lettered with the small pixel font in the source; and an enemy's health bar
// (its frame and its fill).
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

void DrawUi(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
