// The missiles (assets/art/missiles.json): the arrow and its splinters, the player's fireball and
// the mage's dark bolt with their bursts. Every missile faces right and pivots at its centre.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "arrow_<i>", "arrow_break_<i>", "<bolt>_<i>" and "<bolt>_burst_<i>" for each bolt of the
/// source ("fireball", "darkbolt"), and "none", the clear frame a spent missile ends on.
void DrawMissiles(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
