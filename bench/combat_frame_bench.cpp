// combat_frame_bench: one frame of a level in the middle of a fight: the level's committed input
// script plays it, every enemy is awake, and each frame is simulated and its drawing submitted to the
// null device. Reported per frame: the time (goal: 0.5 ms median), and the heap allocations of a
// steady frame (goal: 0), counted with a replaced global allocator.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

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
    for (auto _ : state) {
        const long before = allocations.load();
        e->Frame(DT);
        allocated += allocations.load() - before;
        ++frames;
    }
    if (e->activeScene().name() != scene) state.SkipWithError("the script left the level before the measured frames ended");
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["objects"] = e->activeScene().objectCount();
}

}  // namespace

BENCHMARK_CAPTURE(BM_CombatFrame, Tutorial_level_winter, "Tutorial_level_winter")->Unit(benchmark::kMicrosecond)->Iterations(MEASURED_FRAMES);
BENCHMARK_CAPTURE(BM_CombatFrame, CaveLevel, "CaveLevel")->Unit(benchmark::kMicrosecond)->Iterations(MEASURED_FRAMES);
BENCHMARK_CAPTURE(BM_CombatFrame, Second_level_winter, "Second_level_winter")->Unit(benchmark::kMicrosecond)->Iterations(MEASURED_FRAMES);
BENCHMARK_CAPTURE(BM_CombatFrame, DungeonLevel, "DungeonLevel")->Unit(benchmark::kMicrosecond)->Iterations(MEASURED_FRAMES);
BENCHMARK_MAIN();
