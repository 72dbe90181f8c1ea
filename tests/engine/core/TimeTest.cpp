#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Time.h"

using engine::Time;

namespace {

// Fixed steps a frame runs; bounded, so a clock that can never catch up fails instead of hanging.
int Steps(Time& time) {
    int steps = 0;
    while (steps < 1000 && time.NextFixedStep()) ++steps;
    time.EndFixedSteps();
    return steps;
}

}  // namespace

TEST(Time, FramesWhoseLengthIsNotANumberTakeNoTime) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        Time time;
        time.BeginFrame(bad);
        EXPECT_EQ(Steps(time), 0) << bad;
        EXPECT_EQ(time.time(), 0) << bad;
        EXPECT_EQ(time.unscaledTime(), 0) << bad;
        time.BeginFrame(0.04f);
        EXPECT_EQ(Steps(time), 2) << "the clock goes on after " << bad;
        EXPECT_NEAR(time.time(), 0.04f, 1e-6f);
    }
    Time unstepped;
    unstepped.fixedDeltaTime = std::numeric_limits<float>::quiet_NaN();
    unstepped.BeginFrame(0.1f);
    EXPECT_EQ(Steps(unstepped), 0);
}

// Whatever ran before, a scene starts unpaused and its fixed steps fall on the same frames as when it
// is the first scene: a recorded run of a level plays the same after the menu as on its own.
TEST(Time, ASceneStartsUnpausedWithAFreshFixedStep) {
    Time alone, afterMenu;
    afterMenu.BeginFrame(1.0f / 60);
    afterMenu.BeginFrame(1.0f / 60);  // a third of a step left over
    Steps(afterMenu);
    afterMenu.timeScale = 0;  // left paused
    afterMenu.StartScene();
    for (int frame = 0; frame < 12; ++frame) {
        alone.BeginFrame(1.0f / 60);
        afterMenu.BeginFrame(1.0f / 60);
        EXPECT_EQ(Steps(afterMenu), Steps(alone)) << "frame " << frame;
    }
    EXPECT_EQ(afterMenu.timeScale, 1);
}

// A scene's own clock starts with the scene, in frames and in fixed steps alike.
TEST(Time, TimeSinceLevelLoadStartsWithTheScene) {
    engine::Time t;
    for (int i = 0; i < 30; ++i) t.BeginFrame(0.05f);
    EXPECT_NEAR(t.timeSinceLevelLoad(), 1.5f, 1e-4f) << "the first scene starts with the engine";
    t.StartScene();
    EXPECT_FLOAT_EQ(t.timeSinceLevelLoad(), 0.0f);
    t.BeginFrame(0.25f);
    EXPECT_NEAR(t.timeSinceLevelLoad(), 0.25f, 1e-4f);
    EXPECT_NEAR(t.time(), 1.75f, 1e-4f) << "game time itself goes on";
    ASSERT_TRUE(t.NextFixedStep());
    EXPECT_GE(t.timeSinceLevelLoad(), 0.0f);
    EXPECT_LE(t.timeSinceLevelLoad(), 0.25f + 1e-4f);
    t.EndFixedSteps();
}
