// The names breakables rely on in their animator controllers: the props' (Crate, Barrel, Pot) break
// state and the chest's parameters. A test checks each against the assets.
#pragma once

#include <string_view>

namespace BreakableAnim {

inline constexpr std::string_view Props[] = {"Crate", "Barrel", "Pot"};
inline constexpr std::string_view Chest = "Chest";

namespace Params {
inline constexpr std::string_view Open = "Open";      // trigger (chest): the lid opens
inline constexpr std::string_view Opened = "Opened";  // bool (chest): stays open
}  // namespace Params

namespace States {
inline constexpr std::string_view Break = "Break";  // played by name (props)
}  // namespace States

}  // namespace BreakableAnim
