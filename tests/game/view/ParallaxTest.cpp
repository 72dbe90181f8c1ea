/*
 * Checks two camera-driven components by running a headless engine frame by frame and reading the
 * positions they leave. Parallax shifts its object by a fraction of the camera's travel since
 * placement, while ParallaxLayer puts its object at the camera's position multiplied per axis. The
 * scenes share a tagged camera that starts at (2, 1, -10), and the expected numbers follow from
 * that start.
 */
#include <gtest/gtest.h>

#include "game/view/Parallax.h"
#include "game/view/ParallaxLayer.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

struct CameraScene {
    // Declared before the camera because members initialise in order and the reference below is
    // taken from this engine's scene.
    std::unique_ptr<Engine> e = MakeTestEngine();
    GameObject& camera = e->activeScene().CreateGameObject("Camera");

    CameraScene() {
        camera.tag = "MainCamera";
        camera.transform().SetPosition({2, 1, -10});
    }
};

}  // namespace

TEST(Parallax, FollowsAFractionOfTheCameraFromWhereItWasPlaced) {
    const struct {
        bool jumpOffset;
        float expectedY;
    } cases[] = {
        {false, 4},          // placed height kept however the camera climbs
        {true, 0.3f * 6.0f},  // camera y × relativeMove once the camera has moved
    };
    for (const auto& c : cases) {
        CameraScene s;
        GameObject& sprite = s.e->activeScene().CreateGameObject("Hills");
        sprite.transform().SetPosition({5, 4, 19});
        Parallax& parallax = sprite.AddComponent<Parallax>();
        parallax.jumpOffset = c.jumpOffset;
        EXPECT_FLOAT_EQ(parallax.relativeMove, 0.3f);
        // Frames with a still camera come first, so the later move is measured from x 2: 5 + 0.3 ×
        // (12 - 2) = 8.
        s.e->RunFrames(3, FRAME);
        EXPECT_EQ(parallax.mainCamera.get(), &s.camera.transform()) << "the tagged camera is taken when none is set";
        EXPECT_NEAR(sprite.transform().position().x, 5, 1e-5f) << "a still camera leaves it where it was placed";

        s.camera.transform().SetPosition({12, 6, -10});
        s.e->RunFrames(3, FRAME);
        const Vector3 p = sprite.transform().position();
        EXPECT_NEAR(p.x, 8, 1e-5f) << "10 units of camera move it 3";
        EXPECT_NEAR(p.y, c.expectedY, 1e-5f) << c.jumpOffset;
        EXPECT_EQ(p.z, 19);
    }
}

TEST(Parallax, WithoutACameraItWarnsAndStaysPut) {
    auto e = MakeTestEngine();
    GameObject& sprite = e->activeScene().CreateGameObject("Hills");
    sprite.transform().SetPosition({5, 4, 19});
    sprite.AddComponent<Parallax>();
    const int before = e->log.WarningCount();
    e->RunFrames(5, FRAME);
    // Five frames but one more warning: the complaint is made once, not per frame.
    EXPECT_EQ(e->log.WarningCount(), before + 1);
    EXPECT_EQ(sprite.transform().position().x, 5);
}

TEST(ParallaxLayer, SitsAtTheCameraScaledPerAxisAfterEachFrame) {
    CameraScene s;
    GameObject& layer = s.e->activeScene().CreateGameObject("Layer");
    auto& parallax = layer.AddComponent<Platformer::View::ParallaxLayer>();
    EXPECT_EQ(parallax.movementScale, Vector3(1, 1, 1));
    s.e->Frame(FRAME);
    EXPECT_EQ(layer.transform().position(), Vector3(2, 1, -10)) << "the default keeps it on the camera";

    // A different factor for each axis shows up any mix-up: 8 × 0.5 = 4, 3 × 0 = 0 and -10 × 2 =
    // -20.
    parallax.movementScale = {0.5f, 0, 2};
    s.camera.transform().SetPosition({8, 3, -10});
    s.e->Frame(FRAME);
    EXPECT_EQ(layer.transform().position(), Vector3(4, 0, -20));
}
