#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/runtime/Engine.h"
#include "game/mechanics/player/CharacterController2D.h"
#include "game/mechanics/world/PlatformerJumpPad.h"
#include "game/mechanics/world/PlatformerSpeedPad.h"
#include "tests/support/PrefabWorld.h"

using namespace engine;
using Platformer::Mechanics::CharacterController2D;
using testing_support::FRAME;
using testing_support::PrefabWorld;
namespace Controls = Platformer::Controls;

// Walking onto the pad launches the player `launchHeight` up, once, with the extra jump back.
TEST(PlatformerJumpPad, LaunchesThePlayerToItsHeight) {
    for (float height : {3.0f, 7.0f}) {
        PrefabWorld w(-2);
        w.Place("JumpPad", {0, 0}).GetComponent<PlatformerJumpPad>()->launchHeight = height;
        auto* controller = w.player->gameObject().GetComponent<CharacterController2D>();
        w.Frames(5);
        w.Press(Controls::RIGHT);
        float top = 0, launchedFrom = 0;
        bool extraJumpBack = false;
        for (int i = 0; i < 180; ++i) {
            w.Frames(1);
            if (w.at().x > -0.3f) w.Release(Controls::RIGHT);
            if (w.body().velocity().y > 5 && launchedFrom == 0) {
                launchedFrom = w.at().y;
                extraJumpBack = controller->extraJumpsRemaining == controller->numberOfExtraJumps;
            }
            top = std::max(top, w.at().y);
        }
        EXPECT_NEAR(top, height + launchedFrom, 0.1f) << height;
        EXPECT_TRUE(extraJumpBack) << height;
    }
}

// Crossing the pad, the run speed climbs in a straight line from its initial to its maximum speed
// over its duration, never below the player's own, then drops back to the player's own.
TEST(PlatformerSpeedPad, RampsTheRunSpeedForItsDurationThenEnds) {
    struct Case {
        float initialSpeed, maxSpeed, duration;
    };
    for (Case c : {Case{9, 13, 1.5f}, Case{3, 12, 1.5f}}) {
        PrefabWorld w(-4);
        auto* pad = w.Place("SpeedPad", {0, 0}).GetComponent<PlatformerSpeedPad>();
        pad->initialSpeed = c.initialSpeed;
        pad->maxSpeed = c.maxSpeed;
        pad->duration = c.duration;
        w.Frames(5);
        const float own = w.player->RunSpeed();
        ASSERT_NEAR(own, 6.0f, 1e-4f);
        w.Press(Controls::RIGHT);
        std::vector<std::pair<float, float>> boosted;  // game time, run speed
        float lastVelocity = 0;
        for (int i = 0; i < 240; ++i) {
            w.Frames(1);
            const float speed = w.player->RunSpeed();
            EXPECT_GE(speed, own - 1e-4f);
            if (speed > own + 1e-3f) boosted.emplace_back(w.e->time.time(), speed);
            lastVelocity = w.body().velocity().x;
        }
        ASSERT_GT(boosted.size(), 10u);
        const float slope = (c.maxSpeed - c.initialSpeed) / c.duration;
        const float span = c.duration * (1 - std::max(own - c.initialSpeed, 0.0f) / (c.maxSpeed - c.initialSpeed));
        EXPECT_NEAR(boosted.back().first - boosted.front().first, span, 2 * FRAME) << c.initialSpeed;
        EXPECT_NEAR((boosted.back().second - boosted.front().second) / (boosted.back().first - boosted.front().first), slope, 0.05f);
        EXPECT_NEAR(boosted.back().second, c.maxSpeed, slope * 2 * FRAME);
        EXPECT_NEAR(lastVelocity, own, 0.01f) << "back to the player's own";
    }
}

// A level deep in the chain starts minutes into the game's clock; its boosts must ramp exactly as
// in the level played on its own, or a recorded run drifts off its line.
TEST(PlatformerSpeedPad, RampsTheSameInALevelThatStartsLate) {
    auto ramp = [](float before) {
        PrefabWorld w(-4);
        if (before > 0) {
            w.Advance(before);
            w.e->time.StartScene();
        }
        w.Place("SpeedPad", {0, 0});
        w.Frames(5);
        w.Press(Controls::RIGHT);
        std::vector<float> speeds;
        for (int i = 0; i < 150; ++i) {
            w.Frames(1);
            speeds.push_back(w.player->RunSpeed());
        }
        return speeds;
    };
    const std::vector<float> alone = ramp(0), late = ramp(137.35f);
    ASSERT_EQ(late.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i) EXPECT_NEAR(late[i], alone[i], 1e-3f) << "frame " << i;
}

// The run follows the boost: the body reaches the boosted speed, not only the number.
TEST(PlatformerSpeedPad, TheBodyRunsAtTheBoostedSpeed) {
    PrefabWorld w(-4);
    w.Place("SpeedPad", {0, 0});  // 9 to 13 over 1.5 s
    w.Frames(5);
    w.Press(Controls::RIGHT);
    float fastest = 0;
    for (int i = 0; i < 150; ++i) {
        w.Frames(1);
        fastest = std::max(fastest, w.body().velocity().x);
    }
    EXPECT_GT(fastest, 12.5f);
}
