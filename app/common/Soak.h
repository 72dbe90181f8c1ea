// A long headless run for finding leaks and rare faults: every level of the chain in turn, each for
// a stretch of game time, under random input, over and over until the asked-for game time is played.
// It counts the warnings and errors the engine logs and the resident memory after the first round
// and at the end, which should stay level once every level has been seen.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

struct SoakReport {
    long frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    int rounds = 0;           // whole rounds of the chain played
    long rssFirstRoundKiB = 0;  // resident memory when the first round was done
    long rssEndKiB = 0;
    long rssPeakKiB = 0;
    int warnings = 0;
    int errors = 0;
};

/// Game seconds each level is played before the next is loaded.
inline constexpr double SOAK_LEVEL_SECONDS = 45.0;

/// Plays the chain for `gameSeconds` of game time at `dt` a frame. Random input must already be
/// feeding the engine's controls. Progress lines go to standard output.
SoakReport RunSoak(engine::Engine& engine, double gameSeconds, double dt);

/// This process's resident memory in KiB (0 where it cannot be read).
long ResidentKiB();

}  // namespace app
