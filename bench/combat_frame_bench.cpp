// combat_frame_bench: one frame of a level in the middle of a fight: the level's committed input
// script plays it, every enemy is awake, and each frame is simulated and its drawing submitted to the
// null device. Reported per frame: the time (goal: 0.5 ms median; median and 99th percentile as
// counters, in µs), the split of the mean by subsystem (physics, behaviours, animation, ui,
// drawing, other; µs), and the heap allocations of a steady frame (goal: 0), counted with a
// replaced global allocator.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "app/common/GameEngine.h"
#include "app/common/InputScript.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "tests/support/CountingAllocator.h"

namespace {

using testing_support::allocations;

constexpr float DT = 1.0f / 60;

// Frames of the script before measuring: the level has settled and the first fights have begun.
// The measured frames follow on from there (a fixed count, so they stay inside the level's run).
constexpr int WARM_FRAMES = 300;
constexpr int MEASURED_FRAMES = 1500;

void BM_CombatFrame(benchmark::State& state, const char* scene) {
    engine::EngineOptions options;
    options.echoLog = false;
    options.settingsPath = ":memory:";
    auto e = app::MakeGameEngine(options);
    // A frame draws too: the renderer submits to the null device as the headless runs do.
    e->GetModule<engine::Renderer>()->SetDevice(engine::MakeNullRenderDevice(1280, 720));
    const std::string scriptPath = std::string(FROSTBOUND_SOURCE_DIR) + "/tests/fixtures/input/" + scene + ".input";
    std::ifstream script(scriptPath);
    if (!script) {
        state.SkipWithError(("cannot read " + scriptPath).c_str());
        return;
    }
    e->AddModule<app::InputScriptPlayer>(e->input, app::ParseInputScript(script, scriptPath, e->input));
    if (!e->sceneManager.LoadSceneNow(scene)) {
        state.SkipWithError((std::string("cannot load ") + scene).c_str());
        return;
    }
    for (int i = 0; i < WARM_FRAMES; ++i) {
        e->Frame(DT);
    }
    long frames = 0, allocated = 0;
    std::vector<double> times;
    times.reserve(MEASURED_FRAMES);
    e->profile.Enable(true);
    for (auto _ : state) {
        const long before = allocations.load();
        const auto start = std::chrono::steady_clock::now();
        e->Frame(DT);
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        allocated += allocations.load() - before;
        ++frames;
    }
    if (e->activeScene().name() != scene) state.SkipWithError("the script left the level before the measured frames ended");
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["objects"] = e->activeScene().objectCount();
    std::sort(times.begin(), times.end());
    state.counters["p50_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    for (int i = 0; i < engine::FrameProfile::PHASES; ++i) {
        const auto phase = static_cast<engine::ProfilePhase>(i);
        if (phase == engine::ProfilePhase::PRESENT) continue;  // the null device shows nothing
        state.counters[engine::ProfilePhaseName(phase)] = e->profile.Seconds(phase) * 1e6 / static_cast<double>(frames);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_CombatFrame, Tutorial_level_winter, "Tutorial_level_winter")->Unit(benchmark::kMicrosecond)->Iterations(MEASURED_FRAMES);
BENCHMARK_CAPTURE(BM_CombatFrame, CaveLevel, "CaveLevel")->Unit(benchmark::kMicrosecond)->Iterations(MEASURED_FRAMES);
BENCHMARK_CAPTURE(BM_CombatFrame, Second_level_winter, "Second_level_winter")->Unit(benchmark::kMicrosecond)->Iterations(MEASURED_FRAMES);
BENCHMARK_CAPTURE(BM_CombatFrame, DungeonLevel, "DungeonLevel")->Unit(benchmark::kMicrosecond)->Iterations(MEASURED_FRAMES);
BENCHMARK_MAIN();
