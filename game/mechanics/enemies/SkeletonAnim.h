// The names in the foot skeletons' and the spider's animator controllers (assets/anim/SkeletonMelee,
// SkeletonStatic and Spider) that their code sets. A test checks each against the assets, so
// renaming one there fails the tests instead of leaving a parameter silently unset.
#pragma once

#include <string_view>

namespace Platformer::Mechanics::SkeletonAnim {

inline constexpr std::string_view Melee = "SkeletonMelee";
inline constexpr std::string_view Static = "SkeletonStatic";
inline constexpr std::string_view Spider = "Spider";

namespace Params {
inline constexpr std::string_view run = "run";                    // bool: patrolling (never cleared)
inline constexpr std::string_view playerIsNear = "playerIsNear";  // bool: swinging (not on the spider)
inline constexpr std::string_view dying = "dying";                // bool: dead
inline constexpr std::string_view chasing = "chasing";            // bool, optional: the melee skeleton runs at the player
inline constexpr std::string_view hurt = "hurt";                  // trigger, optional: each hit
}  // namespace Params

}  // namespace Platformer::Mechanics::SkeletonAnim
