// The pick-ups (assets/art/items.json): a spinning coin, a sparkling diamond, red health and blue
// mana potions, each with its idle frames and a pick-up burst, the HUD's coin and diamond icons,
// and "none", the clear sprite a pick-up ends on.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "coin_<i>", "coin_pickup_<i>", "diamond_<i>", "diamond_pickup_<i>", "healthpotion_<i>",
/// "healthpotion_pickup_<i>", "manapotion_<i>", "manapotion_pickup_<i>", "hud_coin", "hud_diamond"
/// and "none" to `atlas`; every frame's pivot is its centre.
void DrawCollectibles(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
