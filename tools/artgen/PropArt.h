// Props placed in the levels: the exit banner, a pole with a pennant waving in four frames, and the
// breakable props and the chest (BreakableArt).
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

void DrawProps(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
