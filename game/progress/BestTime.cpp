/*
 * Turns a run time into "SS:MMM" text and back. Format cuts the duration into two components and
 * prints them; Parse splits the text at the colon, has Digits read both halves and rebuilds the
 * duration.
 */
#include "game/progress/BestTime.h"

#include <cstdio>

namespace BestTime {

std::string Format(Duration elapsed) {
    using namespace std::chrono;
    const long long seconds = duration_cast<std::chrono::seconds>(elapsed).count() % 60;
    // For 3.040 s the count is 3040, and 3040 % 1000 leaves 40, printed as "40".
    const long long milliseconds = duration_cast<std::chrono::milliseconds>(elapsed).count() % 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", seconds, milliseconds);
    return text;
}

namespace {

// A run of 1 to 4 decimal digits and nothing else.
std::optional<int> Digits(std::string_view part) {
    // Four digits keep the value at 9999 or less, so the int cannot overflow.
    if (part.empty() || part.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<Duration> Parse(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::optional<int> seconds = Digits(text.substr(0, colon));
    // A second colon lands in this half, where Digits refuses it.
    const std::optional<int> milliseconds = Digits(text.substr(colon + 1));
    if (!seconds || !milliseconds || *seconds > 59 || *milliseconds > 999) return std::nullopt;
    return Duration(std::chrono::seconds(*seconds) + std::chrono::milliseconds(*milliseconds));
}

}  // namespace BestTime
