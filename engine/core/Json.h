// The JSON type used by every data file (prefabs, scenes, animation controllers, Tiled maps), and
// the checked number reads that keep out-of-range values (a size of 1e300, an int of 1e20) out.
// Headers see only its forward declaration; a .cpp file that reads or writes JSON includes
// <nlohmann/json.hpp> itself.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::json;

/// A JSON number as a finite float; false for anything else, a number beyond a float's range included.
bool ToFiniteFloat(const Json& j, float& out);

/// A JSON whole number that fits an int; false for anything else. `anyNumber` also takes 3.0 and
/// truncates 3.7, as readers of files written by other tools do.
bool ToInt(const Json& j, int& out, bool anyNumber = false);

}  // namespace engine
