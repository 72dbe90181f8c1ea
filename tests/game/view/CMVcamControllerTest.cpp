/*
 * Jolts a follow camera and checks that its offset stays within range and returns to rest 0.3 s
 * later. The fixture puts the camera into the shared game model, where the controller finds it,
 * and then runs one frame to start both. The tests count frames around the reset time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/FollowCamera.h"
#include "game/core/Simulation.h"
#include "game/model/PlatformerModel.h"
#include "game/view/CMVcamController.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

struct JoltScene {
    std::unique_ptr<Engine> e = MakeTestEngine();
    FollowCamera* cam = nullptr;
    CMVcamController* jolt = nullptr;
    const Vector3 rest{0, 1.5f, -10};

    JoltScene() {
        GameObject& go = e->activeScene().CreateGameObject("LevelCamera");
        cam = &go.AddComponent<FollowCamera>();
        cam->followOffset = rest;
        // Must be done before the first frame, as a controller without a camera by then logs a
        // warning.
        Platformer::Core::Simulation::GetModel<Platformer::Model::PlatformerModel>()->virtualCamera = cam;
        jolt = &go.AddComponent<CMVcamController>();
        e->Frame(FRAME);
    }
    // The model is reached statically and outlives this scene, so a pointer left in it would
    // dangle in the next test.
    ~JoltScene() { Platformer::Core::Simulation::GetModel<Platformer::Model::PlatformerModel>()->virtualCamera = nullptr; }

    // Compared exactly, so a reset that left a rounding error behind would fail.
    bool AtRest() const {
        const Vector3 o = cam->followOffset;
        return o.x == rest.x && o.y == rest.y && o.z == rest.z;
    }
};

}  // namespace

TEST(CMVcamController, JoltsWithinRangeAndRestoresAfterTheReset) {
    JoltScene s;
    EXPECT_TRUE(s.AtRest());
    for (int round = 0; round < 20; ++round) {
        s.jolt->ShakeCamera(true);
        const Vector3 o = s.cam->followOffset;
        EXPECT_FALSE(s.AtRest());
        EXPECT_LE(std::hypot(o.x - s.rest.x, o.y - s.rest.y), 0.3f + 1e-5f);
        EXPECT_EQ(o.z, s.rest.z) << "depth is kept";
        s.e->RunFrames(16, FRAME);  // 0.27 s
        EXPECT_EQ(s.cam->followOffset.x, o.x) << "still jolted before 0.3 s";
        s.e->RunFrames(3, FRAME);  // 0.32 s
        EXPECT_TRUE(s.AtRest()) << round;
    }
}

// The resets fall due at 0.3 s and 0.4 s. The first already restores the rest offset, and the last
// frames, up to 0.52 s, show that the second changes nothing.
TEST(CMVcamController, TheFirstResetEndsOverlappingJolts) {
    JoltScene s;
    s.jolt->ShakeCamera(false);
    s.e->RunFrames(6, FRAME);  // 0.1 s
    s.jolt->ShakeCamera(false);
    s.e->RunFrames(10, FRAME);  // 0.27 s after the first
    EXPECT_FALSE(s.AtRest()) << "the second jolt holds until the first reset";
    s.e->RunFrames(3, FRAME);  // 0.32 s after the first
    EXPECT_TRUE(s.AtRest()) << "the first reset puts the camera back, second jolt included";
    s.e->RunFrames(12, FRAME);
    EXPECT_TRUE(s.AtRest());
}

TEST(CMVcamController, WithoutAFollowCameraItWarnsAndDoesNothing) {
    auto e = MakeTestEngine();
    CMVcamController& jolt = e->activeScene().CreateGameObject("Lonely").AddComponent<CMVcamController>();
    const int before = e->log.WarningCount();
    e->Frame(FRAME);
    EXPECT_EQ(e->log.WarningCount(), before + 1);
    jolt.ShakeCamera(true);
    // Half a second runs past the 0.3 s reset, so a reset without a camera would be met here too.
    e->RunFrames(30, FRAME);
}
