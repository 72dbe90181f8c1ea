// Runs the frostbound-sim binary and reads the JSON summary on its last line.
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

inline SimRun Sim(const std::string& args) {
    SimRun run;
    std::string command = std::string(FROSTBOUND_SIM_PATH) + " " + args + " 2>&1";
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

}  // namespace testing_support
