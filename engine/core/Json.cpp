/*
 * Reads JSON numbers through a double and checks the range before narrowing; out is written only
 * on success, so a caller's default survives a refusal.
 */
#include "engine/core/Json.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

bool ToFiniteFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool ToInt(const Json& j, int& out, bool anyNumber) {
    if (!(anyNumber ? j.is_number() : j.is_number_integer())) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return false;
    // Truncation goes towards zero: 3.7 gives 3 and -3.7 gives -3.
    out = j.is_number_integer() ? static_cast<int>(j.get<long long>()) : static_cast<int>(d);
    return true;
}

}  // namespace engine
