// Traps, moving platforms and pads (assets/art/traps.json): the hammer's iron head, the rod it
// hangs from and the ceiling mount; the pendulum axe; a banded wooden platform and its look for
// each level theme; the jump pad's spring in four poses; and the speed pad's chevrons lit in turn.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "hammer_head", "hammer_rod", "hammer_mount", "axe", "axe_mount", "platform",
/// "platform_<look>" for each of platform.looks, "jumppad_<i>" and "speedpad_<i>".
void DrawTraps(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
