/*
 * Stores each line, then hands the stored copy to the sink if one is set. The queries scan only
 * the lines still kept, so trimmed or cleared ones no longer count.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::Write(LogLevel level, std::string_view text) {
    // Dropping the older half at once keeps the cost per line constant.
    if (limit > 0 && lines.size() >= limit) lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lines.size() - limit / 2));
    // With a limit of 100, a write that finds 100 lines drops the oldest 50 and leaves 51.
    lines.push_back({level, std::string(text)});
    if (sink) sink(lines.back());
}

int Log::WarningCount() const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const LogLine& l) { return l.level != LogLevel::INFO; }));
}

bool Log::Contains(std::string_view fragment) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

void Log::StderrSink(const LogLine& line) {
    const char* prefix = line.level == LogLevel::ERROR ? "error: " : line.level == LogLevel::WARNING ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.text.c_str());
}

}  // namespace engine
