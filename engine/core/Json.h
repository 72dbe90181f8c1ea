// The JSON type used by every data file (prefabs, scenes, animation controllers, Tiled maps), and
// the checked number reads that keep out-of-range values (a size of 1e300, an int of 1e20) out.
#pragma once

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::json;

/// A JSON number as a finite float; false for anything else, a number beyond a float's range included.
inline bool ToFiniteFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

/// A JSON whole number that fits an int; false for anything else. `anyNumber` also takes 3.0 and
/// truncates 3.7, as readers of files written by other tools do.
inline bool ToInt(const Json& j, int& out, bool anyNumber = false) {
    if (!(anyNumber ? j.is_number() : j.is_number_integer())) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return false;
    out = j.is_number_integer() ? static_cast<int>(j.get<long long>()) : static_cast<int>(d);
    return true;
}

}  // namespace engine
