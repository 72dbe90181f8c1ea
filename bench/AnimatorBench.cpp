// The cost of advancing animators: 500 knights playing the player's controller, their parameters
// changing every frame so transitions, triggers and sprite updates all take part.
#include <benchmark/benchmark.h>

#include "app/common/GameEngine.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

// The knights are built before the timed loop, so one iteration costs the parameter changes, the
// clock step and one Animation update, not a whole engine frame.
static void BM_AdvanceFiveHundredAnimators(benchmark::State& state) {
    engine::EngineOptions options;
    options.echoLog = false;
    options.settingsPath = ":memory:";
    auto e = app::MakeGameEngine(options);
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 500; ++i) {
        engine::GameObject& go = e->activeScene().CreateGameObject("Knight");
        go.AddComponent<engine::SpriteRenderer>();
        auto& a = go.AddComponent<engine::Animator>();
        a.SetController("Player");
        animators.push_back(&a);
    }
    auto* animation = e->GetModule<engine::Animation>();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < animators.size(); ++i) {
            // Integer division flips the value every 30 frames, and neighbours are in opposite
            // phase: knight 0 gets 0 at frame 29 and 1 at frame 30.
            animators[i]->SetFloat("Speed", (frame / 30 + static_cast<int>(i)) % 2 ? 1.0f : 0.0f);
            // Adding the index spreads the attacks out: 11 or 12 knights are triggered per frame.
            if ((frame + static_cast<int>(i)) % 45 == 0) animators[i]->SetTrigger("Attacking");
        }
        e->time.BeginFrame(1.0f / 60);
        animation->AfterRoutines();
    }
}
BENCHMARK(BM_AdvanceFiveHundredAnimators)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
