// The animation states levers and doors play by name. A test checks each against the assets.
#pragma once

#include <string_view>

namespace LeverDoorAnim {

inline constexpr std::string_view Lever = "Lever";
inline constexpr std::string_view Door = "Door";

namespace States {
inline constexpr std::string_view Switch_on = "Switch_on";    // lever: the handle goes over
inline constexpr std::string_view Switch_off = "Switch_off";  // lever: and back
inline constexpr std::string_view Open_door = "Open_door";    // door: the gate rises
inline constexpr std::string_view Close_door = "Close_door";  // door: and drops again
}  // namespace States

}  // namespace LeverDoorAnim
