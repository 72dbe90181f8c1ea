// The engine log: plain diagnostic lines, kept in memory for tests and echoed to a sink.
// Warnings of a subsystem start with its name ("physics: ", "assets: ", "store: ").
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { INFO, WARNING, ERROR };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void Info(std::string_view text) { Write(LogLevel::INFO, text); }
    void Warning(std::string_view text) { Write(LogLevel::WARNING, text); }
    void Error(std::string_view text) { Write(LogLevel::ERROR, text); }
    void Write(LogLevel level, std::string_view text);

    /// Every line written since the last Clear, in order.
    const std::vector<LogLine>& Lines() const { return lines; }
    /// Number of lines at WARNING level or above.
    int WarningCount() const;
    /// True when some line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    void Clear() { lines.clear(); }

    /// Keeps only about the latest `count` lines in memory, so a long session's log stays bounded
    /// (0, the default: keep every line, as tests read them all).
    void KeepAtMost(size_t count) { limit = count; }

    /// Where lines go besides memory (stderr by default; empty to keep them in memory only).
    void SetSink(Sink sink) { this->sink = std::move(sink); }
    static void StderrSink(const LogLine& line);

private:
    std::vector<LogLine> lines;
    Sink sink = &Log::StderrSink;
    size_t limit = 0;
};

}  // namespace engine
