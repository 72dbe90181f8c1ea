// Fire and glow (assets/art/fire.json): a wall torch and a standing brazier, a single candle and a
// cluster of three, each with its flame in a few flickering frames; the cave's glowing crystals and
// the dungeon's glowing runes, each a body with the lit part apart so it can flicker on its own.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "torch_<i>", "brazier_<i>", "candle_<i>" and "candles_<i>" for each flame frame, "crystal"
/// and "crystal_glow", "rune" and "rune_glow".
void DrawFire(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
