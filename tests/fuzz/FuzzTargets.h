// Entry points that feed one file's bytes to a loader of the real engine. Each returns true when
// the file loaded and false when the loader refused it with its documented error; anything else
// (a crash, a sanitizer report, another exception, a hang) is a fault the fuzzers look for.
// The libFuzzer programs (tests/fuzz/LibFuzzerMain.cpp) and the regression replay share them.
#pragma once

#include <string_view>

namespace fuzz {

bool LoadTiledMapBytes(std::string_view bytes);
bool LoadSceneBytes(std::string_view bytes);
bool LoadAnimatorBytes(std::string_view bytes);
bool LoadAtlasBytes(std::string_view bytes);
bool ParseInputScriptBytes(std::string_view bytes);
bool OpenStoreBytes(std::string_view bytes);

struct Target {
    const char* name;  // the folder name under tests/fuzz/regressions and of the fuzz program, fuzz-<name>
    bool (*entry)(std::string_view);
};

inline constexpr Target TARGETS[] = {
    {"tiledmap", LoadTiledMapBytes}, {"scene", LoadSceneBytes},    {"animator", LoadAnimatorBytes},
    {"atlas", LoadAtlasBytes},       {"input", ParseInputScriptBytes}, {"store", OpenStoreBytes},
};

}  // namespace fuzz
