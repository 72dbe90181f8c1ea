// sim_speed_bench: how fast the game simulates headless, in game seconds per wall second (goal: 500
// times real time on one core). Each level's committed input script is played from the loaded
// level until the level ends or a second after the script's last event (the Sandbox plays its
// melee fight), without drawing, as frostbound-sim runs (combat_frame_bench counts the drawing).
// Run pinned to one core (scripts/perf does).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "app/common/GameEngine.h"
#include "app/common/InputScript.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr float DT = 1.0f / 60;

void BM_SimulateLevel(benchmark::State& state, const char* scene, const char* input) {
    const std::string scriptPath = std::string(FROSTBOUND_SOURCE_DIR) + "/tests/fixtures/input/" + input + ".input";
    long frames = 0;
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineOptions options;
        options.echoLog = false;
        options.settingsPath = ":memory:";
        auto e = app::MakeGameEngine(options);
        e->GetModule<engine::Renderer>()->SetDevice(engine::MakeNullRenderDevice(1280, 720));
        e->GetModule<engine::Renderer>()->SetDrawing(false);
        std::ifstream script(scriptPath);
        if (!script) {
            state.SkipWithError(("cannot read " + scriptPath).c_str());
            return;
        }
        auto events = app::ParseInputScript(script, scriptPath, e->input);
        const long lastFrame = events.empty() ? 600 : events.back().frame + 60;
        e->AddModule<app::InputScriptPlayer>(e->input, std::move(events));
        if (!e->sceneManager.LoadSceneNow(scene)) {
            state.SkipWithError((std::string("cannot load ") + scene).c_str());
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        long ran = 0;
        while (ran < lastFrame && e->activeScene().name() == scene) {
            e->Frame(DT);
            ++ran;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += ran;
        gameSeconds += static_cast<double>(ran) * DT;
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = wallSeconds * 1e6 / static_cast<double>(frames);
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
}

}  // namespace

BENCHMARK_CAPTURE(BM_SimulateLevel, Tutorial_level_winter, "Tutorial_level_winter", "Tutorial_level_winter")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SimulateLevel, CaveLevel, "CaveLevel", "CaveLevel")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SimulateLevel, Second_level_winter, "Second_level_winter", "Second_level_winter")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SimulateLevel, DungeonLevel, "DungeonLevel", "DungeonLevel")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SimulateLevel, Sandbox, "Sandbox", "sandbox_melee_kill")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
