// The level's mechanisms and the tutorial box: a lever thrown from left to right in four frames, an
// iron portcullis in a stone arch rising in five, and the pop-up's dialog box with the key cap and
// gamepad button it shows the taught control on, and the pad's own button glyphs.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

void DrawMechanisms(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
