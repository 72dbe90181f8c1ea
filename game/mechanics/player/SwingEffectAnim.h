// The names in the sword-swing effect's animator controller (assets/anim/SwingEffect.json); a test
// checks each against the asset.
#pragma once

#include <string_view>

namespace Platformer::Mechanics::SwingEffectAnim {

inline constexpr std::string_view Controller = "SwingEffect";

namespace Params {
inline constexpr std::string_view Attacking = "Attacking";  // trigger: one swing
}  // namespace Params

namespace States {
inline constexpr std::string_view Idle = "Idle";
inline constexpr std::string_view Swing = "Swing";
}  // namespace States

}  // namespace Platformer::Mechanics::SwingEffectAnim
