// The names in the patrol creatures' animator controllers (assets/anim/Frostling.json and
// Beetle.json) that code relies on. A test checks each against both assets.
#pragma once

#include <string_view>

namespace Platformer::Mechanics::CreatureAnim {

inline constexpr std::string_view Controllers[] = {"Frostling", "Beetle"};

namespace Params {
inline constexpr std::string_view grounded = "grounded";    // bool: standing on something
inline constexpr std::string_view velocityX = "velocityX";  // float: |horizontal speed| / top speed, 0..1
inline constexpr std::string_view death = "death";          // trigger: the squash or burst
}  // namespace Params

}  // namespace Platformer::Mechanics::CreatureAnim
