// Runs the frostbound-sim binary (or any command that ends the same way) and reads the JSON
// summary on its last line.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

namespace testing_support {

struct SimRun {
    int status = -1;
    std::string out;
    engine::Json summary;
};

/// `text` as one shell word, whatever it holds.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted(1, '\'');
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += '\'';
    return quoted;
}

/// Runs a shell command, its standard error joined to its output.
inline SimRun RunCommand(const std::string& shellCommand) {
    SimRun run;
    const std::string command = shellCommand + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::string last = run.out;
    while (!last.empty() && last.back() == '\n') last.pop_back();
    last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
    run.summary = engine::Json::parse(last, nullptr, false);
    return run;
}

inline SimRun Sim(const std::string& args) { return RunCommand(std::string(FROSTBOUND_SIM_PATH) + " " + args); }

}  // namespace testing_support
