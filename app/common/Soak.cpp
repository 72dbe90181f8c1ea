/*
 * Steps the engine at a fixed dt, without waiting for real time, and moves through the chain of
 * levels by counting frames. RunSoak installs its log sink before the first load, so messages from
 * that load are counted too. The loop then plays, switches level and notes memory at round ends,
 * all into one SoakReport, and the closing figures are taken once it stops.
 */
#include "app/common/Soak.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "app/common/GameEngine.h"
#include "engine/runtime/Engine.h"
#include "game/progress/SceneController.h"

namespace app {

namespace {

constexpr const char* CHAIN[] = {SceneController::levelOneScene, SceneController::levelTwoScene, SceneController::levelThreeScene,
                                 SceneController::levelFourScene};
constexpr int CHAIN_LENGTH = static_cast<int>(std::size(CHAIN));

// Linux reports the peak resident size on the "VmHWM:" line, in KiB. The + 6 steps past that label
// and atol skips the blanks before the number; without such a line the result is 0.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // statm counts in pages: with 4096-byte pages, 250 resident pages are 1000 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

SoakReport RunSoak(engine::Engine& e, double gameSeconds, double dt) {
    SoakReport report;
    const auto start = std::chrono::steady_clock::now();
    // The added half rounds to the nearest frame, since a quotient just under a whole number would
    // otherwise lose one. At dt = 1/60 a level lasts 45 * 60 = 2700 frames.
    const long levelFrames = static_cast<long>(SOAK_LEVEL_SECONDS / dt + 0.5);
    const long totalFrames = static_cast<long>(gameSeconds / dt + 0.5);
    // Counted as they are written: the log keeps only the latest lines in memory, as in the game.
    e.log.KeepAtMost(GAME_LOG_LINES);
    e.log.SetSink([&report](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::WARNING) ++report.warnings;
        if (line.level == engine::LogLevel::ERROR) ++report.errors;
        std::printf("%s%s\n", line.level == engine::LogLevel::ERROR ? "error: " : line.level == engine::LogLevel::WARNING ? "warning: " : "",
                    line.text.c_str());
    });
    auto say = [&](const char* what) {
        std::printf("soak: %s: round %d, frame %ld, game time %.0f s, wall %.1f s, resident %ld KiB, %d warnings, %d errors\n",
                    what, report.rounds, report.frames, static_cast<double>(report.frames) * dt,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), ResidentKiB(),
                    report.warnings, report.errors);
        // Flushed at once, so progress shows during a long run even when the output goes to a pipe
        // or file.
        std::fflush(stdout);
    };

    int level = 0;
    e.sceneManager.LoadSceneNow(CHAIN[0]);
    // A level that fails to load later sends the run to the menu, as in the game (and counts as an error).
    e.sceneManager.SetFallbackScene(FIRST_SCENE);
    while (report.frames < totalFrames && !e.IsQuitRequested()) {
        e.Frame(static_cast<float>(dt));
        ++report.frames;
        if (report.frames % levelFrames != 0) continue;
        // Whatever the player reached (an exit, a death, the menu), the next level of the round comes now.
        level = (level + 1) % CHAIN_LENGTH;
        // Back at the first level, a round is complete: with 2700 frames a level and four levels,
        // that is every 10800 frames. A run shorter than this leaves rssFirstRoundKiB at 0.
        if (level == 0) {
            ++report.rounds;
            if (report.rounds == 1) {
                report.rssFirstRoundKiB = ResidentKiB();
                say("first round done");
            } else if (report.rounds % 10 == 0) {
                say("round done");
            }
        }
        // No level is loaded after the last frame, as it would not be played. A refused load adds
        // an error here, besides those the log reports.
        if (report.frames < totalFrames && !e.sceneManager.LoadScene(CHAIN[level])) ++report.errors;
    }
    // Taken from the frames really played, because a quit request can end the loop before
    // totalFrames.
    report.gameSeconds = static_cast<double>(report.frames) * dt;
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.rssEndKiB = ResidentKiB();
    report.rssPeakKiB = PeakKiB();
    say("end");
    return report;
}

}  // namespace app
