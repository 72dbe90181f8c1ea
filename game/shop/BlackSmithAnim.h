// The names the blacksmith plays in its animator controller. A test checks each against the asset.
#pragma once

#include <string_view>

namespace BlackSmithAnim {

inline constexpr std::string_view Controller = "Blacksmith";

namespace States {
inline constexpr std::string_view idle = "idle";      // the player is near: he looks up from the anvil
inline constexpr std::string_view action = "action";  // alone: he hammers at the anvil
}  // namespace States

}  // namespace BlackSmithAnim
