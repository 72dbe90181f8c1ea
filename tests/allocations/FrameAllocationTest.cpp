// Heap allocations of whole frames of a level: once warm, a frame in which the game makes and
// destroys nothing allocates nothing, from input through physics, animation and the interface to
// drawing on the null device.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "app/common/GameEngine.h"
#include "app/common/InputScript.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "tests/support/AllocationCount.h"

using testing_support::allocations;

namespace {

constexpr float DT = 1.0f / 60;
constexpr int WARM_FRAMES = 300;
constexpr int STEADY_FRAMES = 180;

// The player runs to and fro on the Sandbox's flat ground and jumps on the spot, short of its steps
// and its pit: nothing dies, respawns or is picked up, so the game makes and destroys nothing. The
// steady frames see a run, a stop, a jump and its landing; the frames before them each of those once.
constexpr const char* TO_AND_FRO = R"(
0    right down
60   right up
60   left  down
120  left  up
125  jump  down
127  jump  up
220  right down
280  right up
280  left  down
340  left  up
345  jump  down
347  jump  up
)";

}  // namespace

TEST(FrameAllocations, ASteadyFrameOfALevelAllocatesNothing) {
    engine::EngineOptions options;
    options.echoLog = false;
    options.settingsPath = ":memory:";
    auto e = app::MakeGameEngine(options);
    e->GetModule<engine::Renderer>()->SetDevice(engine::MakeNullRenderDevice(1280, 720));
    std::istringstream script(TO_AND_FRO);
    e->AddModule<app::InputScriptPlayer>(e->input, app::ParseInputScript(script, "to and fro", e->input));
    const long beforeLoading = allocations.load();
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Sandbox"));
    ASSERT_GT(allocations.load(), beforeLoading) << "the counter sees the scene being built";
    engine::GameObject* player = e->activeScene().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    e->RunFrames(WARM_FRAMES, DT);

    std::array<long, STEADY_FRAMES> perFrame{};  // made before counting, so failing to hold adds nothing of its own
    float minX = player->transform().position().x, maxX = minX, minY = player->transform().position().y, maxY = minY;
    const long before = allocations.load();
    for (int i = 0; i < STEADY_FRAMES; ++i) {
        const long frameStart = allocations.load();
        e->Frame(DT);
        perFrame[i] = allocations.load() - frameStart;
        const engine::Vector3 p = player->transform().position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const long allocated = allocations.load() - before;
    std::string allocatingFrames;
    for (int i = 0; i < STEADY_FRAMES; ++i)
        if (perFrame[i]) allocatingFrames += " " + std::to_string(WARM_FRAMES + i) + ":" + std::to_string(perFrame[i]);
    EXPECT_EQ(allocated, 0) << "frame:allocations" << allocatingFrames;
    EXPECT_EQ(e->activeScene().name(), "Sandbox");
    EXPECT_EQ(e->activeScene().FindWithTag("Player"), player);
    EXPECT_GT(maxX - minX, 3.0f) << "the player ran";
    EXPECT_GT(maxY - minY, 1.0f) << "and jumped";
    EXPECT_NEAR(player->transform().position().y, minY, 0.05f) << "and landed";
}
