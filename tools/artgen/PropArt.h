// Props placed in every level: the exit banner, a pole with a pennant waving in four frames.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

void DrawProps(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
