// The menu's pictures: the title lettering, a badge per level (open and locked) and the sound
// switch's two icons, lettered with the small pixel font in the source.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

void DrawUi(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
