// Cost of one fixed physics step with 200 dynamic boxes settling on a tile floor.
// Set-up: a 100-cell tile floor with a wall at each end, boxes dropped in rows above it; the
// timed loop is one step each (a fresh world every 250 steps, so the boxes keep settling).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/common/GameEngine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"

namespace {

std::unique_ptr<engine::Engine> MakeWorld() {
    engine::EngineOptions options;
    options.echoLog = false;
    options.settingsPath = ":memory:";
    auto e = app::MakeGameEngine(options);
    engine::GameObject& level = e->activeScene().CreateGameObject("Tiles");
    auto& tiles = level.AddComponent<engine::TilemapCollider2D>();
    tiles.SetSize(100, 12);
    for (int x = 0; x < 100; ++x) tiles.SetSolid(x, 0, true);
    for (int y = 0; y < 12; ++y) {
        tiles.SetSolid(0, y, true);
        tiles.SetSolid(99, y, true);
    }
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& box = e->activeScene().CreateGameObject("Box" + std::to_string(i));
        box.transform().SetPosition({2.0f + static_cast<float>(i % 40) * 2.3f, 2.0f + static_cast<float>(i / 40) * 1.5f, 0});
        box.AddComponent<engine::Rigidbody2D>();
        box.AddComponent<engine::BoxCollider2D>().size = {0.9f, 0.9f};
    }
    e->GetModule<engine::Physics2D>()->SyncTransforms();
    return e;
}

void BM_PhysicsFixedStep(benchmark::State& state) {
    auto e = MakeWorld();
    auto* physics = e->GetModule<engine::Physics2D>();
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 250 == 0) {
            state.PauseTiming();
            e = MakeWorld();
            physics = e->GetModule<engine::Physics2D>();
            state.ResumeTiming();
        }
        physics->FixedStep();
    }
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The engine-side share of a step: reconciling 200 bodies and colliders when nothing changed.
void BM_PhysicsReconcile(benchmark::State& state) {
    auto e = MakeWorld();
    auto* physics = e->GetModule<engine::Physics2D>();
    for (auto _ : state) physics->SyncTransforms();
}
BENCHMARK(BM_PhysicsReconcile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
