// dark_frame_bench: the darkest, busiest frame we have: the Sandbox in the dark, its start in view
// with torches, candles and a crystal lighting the dark, the player's glow, flickers every frame,
// drawn by SDL's software renderer at 1280×720. Reported: the draw time of a frame (goal: 2 ms
// median on one core) and the heap allocations of a whole steady frame, drawing included (goal: 0),
// counted with a replaced global allocator.
#include <benchmark/benchmark.h>

#include <string>

#include "app/common/GameEngine.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/render/Light2D.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "tests/support/CountingAllocator.h"

namespace {

using testing_support::allocations;

constexpr float DT = 1.0f / 60;

// Loads the Sandbox on the software renderer and lets it settle (the camera catches up, the
// flames have started, one-off allocations of the first frames are done).
std::unique_ptr<engine::Engine> DarkSandbox(benchmark::State& state) {
    engine::EngineOptions options;
    options.echoLog = false;
    options.settingsPath = ":memory:";
    auto e = app::MakeGameEngine(options);
    std::string error;
    auto device = engine::SdlRenderDevice::Offscreen(1280, 720, error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    e->GetModule<engine::Renderer>()->SetDevice(std::move(device));
    if (!e->sceneManager.LoadSceneNow("Sandbox")) {
        state.SkipWithError("cannot load Sandbox");
        return nullptr;
    }
    for (int i = 0; i < 240; ++i) e->Frame(DT);
    if (e->log.WarningCount() > 0) {
        state.SkipWithError(e->log.Lines().front().text.c_str());
        return nullptr;
    }
    return e;
}

// Argument 0 draws the same frame with every light switched off: the difference is the light map's cost.
void BM_DarkSandboxDraw(benchmark::State& state) {
    auto e = DarkSandbox(state);
    if (!e) return;
    if (state.range(0) == 0)
        for (engine::Light2D* light : e->activeScene().FindObjectsOfType<engine::Light2D>()) e->GetModule<engine::Renderer>()->Untrack(*light);
    engine::Renderer& renderer = *e->GetModule<engine::Renderer>();
    long frames = 0, allocated = 0;
    for (auto _ : state) {
        const long before = allocations.load();
        renderer.Render();
        allocated += allocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_draw"] = static_cast<double>(allocated) / static_cast<double>(frames);
}

void BM_DarkSandboxFrame(benchmark::State& state) {
    auto e = DarkSandbox(state);
    if (!e) return;
    long frames = 0, allocated = 0;
    for (auto _ : state) {
        const long before = allocations.load();
        e->Frame(DT);
        allocated += allocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(BM_DarkSandboxDraw)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DarkSandboxFrame)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_MAIN();
