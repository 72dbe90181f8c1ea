// The names the jump pad relies on in its animator controller. A test checks them against the asset.
#pragma once

#include <string_view>

namespace PadAnim {

inline constexpr std::string_view JumpPad = "JumpPad";

namespace Params {
inline constexpr std::string_view Launch = "Launch";  // trigger: the spring shoots up and settles
}  // namespace Params

}  // namespace PadAnim
