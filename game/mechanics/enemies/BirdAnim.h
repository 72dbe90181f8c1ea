// The state names in the birds' animator controllers (assets/anim/Sparrow.json and Crow.json)
// that BirdController plays. A test checks each against every bird's controller.
#pragma once

#include <string_view>

namespace BirdAnim {

inline constexpr std::string_view Controllers[] = {"Sparrow", "Crow"};

namespace States {
inline constexpr std::string_view Bird_idle = "Bird_idle";
inline constexpr std::string_view Bird_teeth = "Bird_teeth";  // pecking at the ground
inline constexpr std::string_view Bird_walk = "Bird_walk";    // hopping
inline constexpr std::string_view Bird_fly = "Bird_fly";      // wing flaps
}  // namespace States

}  // namespace BirdAnim
