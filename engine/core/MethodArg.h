// The argument of a method called by name (animation events, delayed calls, button bindings): nothing,
// an int, a float, a bool or a string.
#pragma once

#include <string>
#include <variant>

namespace engine {

using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

}  // namespace engine
