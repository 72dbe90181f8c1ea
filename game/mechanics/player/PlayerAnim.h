// The names in the player's animator controller (assets/anim/Player.json) that code and level data
// rely on. A test checks each against the asset, so renaming one there fails the build's tests
// instead of leaving a parameter silently unset.
#pragma once

#include <string_view>

namespace Platformer::Mechanics::PlayerAnim {

inline constexpr std::string_view Controller = "Player";

namespace Params {
inline constexpr std::string_view Speed = "Speed";        // float: |horizontal move|
inline constexpr std::string_view Jumping = "Jumping";    // bool: off the ground
inline constexpr std::string_view hurt = "hurt";          // trigger
inline constexpr std::string_view dead = "dead";          // bool
inline constexpr std::string_view victory = "victory";    // trigger
inline constexpr std::string_view Attacking = "Attacking";  // trigger: the sword strike
inline constexpr std::string_view Cast = "Cast";          // trigger: the fireball
}  // namespace Params

namespace States {
inline constexpr std::string_view Idle = "Idle";
inline constexpr std::string_view Run = "Run";
inline constexpr std::string_view Jump = "Jump";
inline constexpr std::string_view Fall = "Fall";
inline constexpr std::string_view Attack = "Attack";
inline constexpr std::string_view Cast = "Cast";
inline constexpr std::string_view Hurt = "Hurt";
inline constexpr std::string_view Dead = "Dead";
inline constexpr std::string_view Victory = "Victory";
}  // namespace States

}  // namespace Platformer::Mechanics::PlayerAnim
