// The names in the double-jump effect's animator controller (assets/anim/DoubleJump.json); a test
// checks each against the asset.
#pragma once

#include <string_view>

namespace Platformer::Mechanics::DoubleJumpAnim {

inline constexpr std::string_view Controller = "DoubleJump";

namespace Params {
inline constexpr std::string_view Jumping = "Jumping";  // bool: the puff plays while set
}  // namespace Params

namespace States {
inline constexpr std::string_view Idle = "Idle";
inline constexpr std::string_view Puff = "Puff";
}  // namespace States

}  // namespace Platformer::Mechanics::DoubleJumpAnim
