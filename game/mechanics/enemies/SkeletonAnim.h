// The names in the foot skeletons', the boss's and the spider's animator controllers
// (assets/anim/SkeletonMelee, SkeletonStatic, SkeletonBoss and Spider) that their code sets. A test checks each against the assets, so
// renaming one there fails the tests instead of leaving a parameter silently unset.
#pragma once

#include <string_view>

namespace Platformer::Mechanics::SkeletonAnim {

inline constexpr std::string_view Melee = "SkeletonMelee";
inline constexpr std::string_view Static = "SkeletonStatic";
inline constexpr std::string_view Spider = "Spider";
inline constexpr std::string_view Boss = "SkeletonBoss";

namespace Params {
inline constexpr std::string_view run = "run";                    // bool: patrolling (never cleared)
inline constexpr std::string_view playerIsNear = "playerIsNear";  // bool: swinging (not on the spider)
inline constexpr std::string_view dying = "dying";                // bool: dead
inline constexpr std::string_view chasing = "chasing";            // bool, optional: the melee skeleton runs at the player
inline constexpr std::string_view hurt = "hurt";                  // trigger, optional: each hit
inline constexpr std::string_view attackType = "attackType";      // int, the boss's: which of its two attacks
}  // namespace Params

}  // namespace Platformer::Mechanics::SkeletonAnim
