// The blacksmith's shop (assets/art/shop.json): the blacksmith at his anvil on the humanoid rig,
// his speech bubble, the pictures of the wares and the shop screen's tabs.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "blacksmith_idle_<i>" and "blacksmith_action_<i>" (facing right, pivot at his feet), "bubble",
/// "item_<name>" for each picture the source lists, "tab_idle" and "tab_active".
void DrawShop(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
