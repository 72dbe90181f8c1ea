// scene_load_bench: how long the game takes to load each level of the chain (goal: 30 ms or less)
// and to start up and draw its first main-menu frame offscreen at 1280×720 (goal: 150 ms or less).
#include <benchmark/benchmark.h>

#include <string>

#include "app/common/GameEngine.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

EngineOptions QuietOptions() {
    EngineOptions options;
    options.echoLog = false;
    options.settingsPath = ":memory:";
    return options;
}

// A level loaded again and again into a running engine, the way the chain moves from level to level:
// the assets it shares with the last load (atlases, clips, prefabs) stay cached.
void BM_LoadLevel(benchmark::State& state, const char* scene) {
    auto e = app::MakeGameEngine(QuietOptions());
    if (!e->sceneManager.LoadSceneNow(scene)) {
        state.SkipWithError((std::string("cannot load ") + scene).c_str());
        return;
    }
    e->Frame(1.0f / 60);
    for (auto _ : state) {
        e->sceneManager.LoadSceneNow(scene);
        e->Frame(1.0f / 60);
    }
}

// From nothing to the first drawn menu frame: the engine and its modules, the type tables, the menu
// scene with its atlases and fonts, one frame, and its drawing.
void BM_StartupToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto e = app::MakeGameEngine(QuietOptions());
        std::string error;
        auto device = SdlRenderDevice::Offscreen(1280, 720, error);
        if (!device) {
            state.SkipWithError(error.c_str());
            return;
        }
        Renderer& renderer = *e->GetModule<Renderer>();
        renderer.SetDevice(std::move(device));
        if (!e->sceneManager.LoadSceneNow(app::FIRST_SCENE)) {
            state.SkipWithError("cannot load the main menu");
            return;
        }
        e->Frame(1.0f / 60);
        renderer.Render();
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_LoadLevel, Tutorial_level_winter, "Tutorial_level_winter")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevel, CaveLevel, "CaveLevel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevel, Second_level_winter, "Second_level_winter")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevel, DungeonLevel, "DungeonLevel")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
