// The small patrol creatures (assets/art/creatures.json): the frostling, a snow slime that hops,
// and the cave beetle. Both face right and pivot at their feet.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "frostling_idle_<i>", "frostling_walk_<i>", "frostling_squash_<i>", "beetle_idle_<i>",
/// "beetle_walk_<i>" and "beetle_burst_<i>".
void DrawCreatures(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
