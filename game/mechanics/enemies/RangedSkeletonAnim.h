// The names in the archer's and the mage's animator controllers (assets/anim/SkeletonArcher.json,
// SkeletonMage.json) that code relies on. A test checks each against both assets.
#pragma once

#include <string_view>

namespace Platformer::Mechanics::RangedSkeletonAnim {

inline constexpr std::string_view ArcherController = "SkeletonArcher";
inline constexpr std::string_view MageController = "SkeletonMage";

namespace Params {
inline constexpr std::string_view run = "run";        // bool: set once when the skeleton is active
inline constexpr std::string_view attack = "attack";  // bool: true for one frame to start a shot
inline constexpr std::string_view dying = "dying";    // bool: set by the shared death routine
inline constexpr std::string_view hurt = "hurt";      // trigger: a hit it survives
}  // namespace Params

}  // namespace Platformer::Mechanics::RangedSkeletonAnim
