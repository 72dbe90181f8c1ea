// The best-time text kept in the store and shown on the HUD: seconds and milliseconds of a run,
// each written with at least two digits ("07:05" is 7 s 5 ms, "42:380" is 42 s 380 ms).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace BestTime {

/// A run time in 100-nanosecond ticks, the resolution the timer keeps.
using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// The one-minute limit a run is clamped to: 59 s 999 ms.
inline constexpr Duration LIMIT = std::chrono::milliseconds(59'999);

/// "SS:MMM" of the seconds (0 to 59) and milliseconds (0 to 999) components; minutes are not shown.
std::string Format(Duration elapsed);

/// What Format wrote, read back exactly: the number after ":" is whole milliseconds, so "03:40" is
/// 3.040 s. Anything else (other characters, a component out of range) is nothing.
std::optional<Duration> Parse(std::string_view text);

}  // namespace BestTime
