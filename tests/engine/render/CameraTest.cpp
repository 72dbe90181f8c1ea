/*
 * Checks how the 320×180 picture is fitted into a window, how Camera turns window pixels into
 * world units and back, and how FollowCamera moves the main camera. CameraWorld builds an engine
 * with a tagged main camera and a null device of a chosen window size. FollowWorld adds a target
 * and a follower to it. Changes to either show in the camera's position after the next Frame.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/PixelViewport.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

TEST(PixelViewport, LargestWholeScaleCentredWithBars) {
    struct Case {
        int w, h;
        float scale, x, y;
    };
    // The scale is the largest whole number that fits both ways: 1366×768 allows just under 4.27,
    // so 4, and the 86×48 pixels left over are halved into bars of 43 and 24. At 1279 one missing
    // pixel drops the scale to 3, and half of the remaining 319 rounds down to 159.
    for (auto c : {Case{1280, 720, 4, 0, 0}, Case{1920, 1080, 6, 0, 0}, Case{1366, 768, 4, 43, 24}, Case{640, 480, 2, 0, 60},
                   Case{2560, 1080, 6, 320, 0}, Case{1279, 720, 3, 159, 90}, Case{320, 180, 1, 0, 0}}) {
        const PixelViewport v = PixelViewport::Fit(c.w, c.h);
        EXPECT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(v.rect.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.rect.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.rect.w, 320 * c.scale);
        EXPECT_EQ(v.rect.h, 180 * c.scale);
    }
    const PixelViewport tiny = PixelViewport::Fit(160, 120);
    // Below 320×180 the scale may be a fraction: 160 / 320 is 0.5, the picture is 160×90, and the
    // 30 rows left over give bars of 15.
    EXPECT_FLOAT_EQ(tiny.scale, 0.5f) << "a window smaller than the picture shrinks it instead of cropping";
    EXPECT_EQ(tiny.rect.y, 15);
}

namespace {

// Members are built in the order they are written, so engine has to stay first: the two references
// point into its active scene and are valid only as long as that scene is.
struct CameraWorld {
    std::unique_ptr<Engine> engine = MakeTestEngine();
    GameObject& cameraObject = engine->activeScene().CreateGameObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    CameraWorld(Vector3 at, int windowWidth, int windowHeight) {
        cameraObject.tag = "MainCamera";
        cameraObject.transform().localPosition = at;
        engine->GetModule<Renderer>()->SetDevice(MakeNullRenderDevice(windowWidth, windowHeight));
    }
};

}  // namespace

TEST(Camera, ScreenToWorldThroughTheLetterbox) {
    CameraWorld w({3, 2, -10}, 1366, 768);  // picture at (43, 24), 1280×720, four pixels a picture pixel
    const Camera& cam = w.camera;
    EXPECT_EQ(cam.pixelWidth(), 1366);
    EXPECT_EQ(cam.pixelHeight(), 768);
    // A world unit is 16 picture pixels, or 64 window pixels at this scale, so 64 pixels right and
    // up from the centre (683, 384) is one unit each way.
    struct Case {
        float sx, sy, wx, wy;
    };
    // Screen y counts up from the bottom; the picture's corners are the view's corners.
    for (auto c : {Case{683, 384, 3, 2}, Case{43, 744, 3 - 10, 2 + 5.625f}, Case{1323, 24, 3 + 10, 2 - 5.625f},
                   Case{683 + 64, 384 + 64, 4, 3}}) {
        const Vector3 p = cam.ScreenToWorldPoint({c.sx, c.sy, 10});
        EXPECT_NEAR(p.x, c.wx, 1e-4) << c.sx << "," << c.sy;
        EXPECT_NEAR(p.y, c.wy, 1e-4) << c.sx << "," << c.sy;
        EXPECT_NEAR(p.z, 0, 1e-4) << "camera z plus the depth asked for";
        const Vector3 back = cam.WorldToScreenPoint({c.wx, c.wy, 0});
        EXPECT_NEAR(back.x, c.sx, 1e-3);
        EXPECT_NEAR(back.y, c.sy, 1e-3);
    }
    // The screen's top-right corner lies a bar's width beyond the view's edge.
    const Vector3 corner = cam.ScreenToWorldPoint({1366, 768, 0});
    EXPECT_NEAR(corner.x, 3 + 10 + 43.0f / 64, 1e-4);
    EXPECT_NEAR(corner.y, 2 + 5.625f + 24.0f / 64, 1e-4);
}

TEST(Camera, MainIsTheCameraTaggedMainCamera) {
    CameraWorld w({0, 0, -10}, 1280, 720);
    EXPECT_EQ(Camera::main(*w.engine), &w.camera);
    w.cameraObject.tag = "Untagged";
    EXPECT_EQ(Camera::main(*w.engine), nullptr);
}

namespace {

// The base is finished first, so cameraObject is there for AddComponent. With zero damping one
// frame brings the camera all the way to its goal, which lets tests compare positions without
// waiting.
struct FollowWorld : CameraWorld {
    GameObject& target = engine->activeScene().CreateGameObject("Player");
    FollowCamera& follow = cameraObject.AddComponent<FollowCamera>();
    FollowWorld() : CameraWorld({0, 0, -10}, 1280, 720) {
        follow.follow = target.transform();
        follow.damping = {0, 0};
    }
    Vector3 At() const { return cameraObject.transform().position(); }
};

}  // namespace

TEST(FollowCamera, KeepsTheOffsetFromItsTargetAndTheOffsetCanBeRewritten) {
    FollowWorld w;
    w.target.transform().localPosition = {5, 1, 0};
    w.follow.followOffset = {0, 1.5f, -10};
    w.engine->Frame(FRAME);
    EXPECT_EQ(w.At(), (Vector3{5, 2.5f, -10}));
    w.follow.followOffset = {0.3f, 1.2f, -10};  // a shake writes the offset
    w.engine->Frame(FRAME);
    EXPECT_NEAR(w.At().x, 5.3f, 1e-5);
    EXPECT_NEAR(w.At().y, 2.2f, 1e-5);

    // Detached (the player died), it stays where it was; re-attached, it follows again.
    w.follow.follow = nullptr;
    w.target.transform().localPosition = {-4, 0, 0};
    w.engine->Frame(FRAME);
    EXPECT_NEAR(w.At().x, 5.3f, 1e-5);
    w.follow.lookAt = w.target.transform();
    w.engine->Frame(FRAME);
    EXPECT_NEAR(w.At().x, -4, 1e-5) << "with only a look-at target it centres on it";
    // lookAt is still set, so this also shows that follow takes precedence: the offset counts
    // again, -4 + 0.3.
    w.follow.follow = w.target.transform();
    w.engine->Frame(FRAME);
    EXPECT_NEAR(w.At().x, -3.7f, 1e-5);
}

TEST(FollowCamera, DampingEasesTowardsTheTarget) {
    FollowWorld w;
    w.follow.followOffset = {0, 0, -10};
    w.follow.damping = {0.2f, 0.2f};
    w.engine->Frame(FRAME);  // starts on its target
    w.target.transform().localPosition = {10, 0, 0};
    w.engine->Frame(FRAME);
    const float first = w.At().x;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1.5f);
    w.engine->RunFrames(120, FRAME);
    EXPECT_NEAR(w.At().x, 10, 0.01f);
}

TEST(FollowCamera, ConfinedViewStaysInsideTheLevelBounds) {
    struct Case {
        Vector2 target, camera;
    };
    FollowWorld w;
    w.follow.followOffset = {0, 0, -10};
    w.follow.SetBounds({0, -2}, {50, 20});  // the view is 20×11.25 units
    // Half the view is kept inside each edge: x stays between 0 + 10 and 50 - 10, y between -2 +
    // 5.625 = 3.625 and 20 - 5.625 = 14.375.
    for (auto c : {Case{{25, 8}, {25, 8}}, Case{{1, 0}, {10, 3.625f}}, Case{{49, 30}, {40, 14.375f}}, Case{{-100, -100}, {10, 3.625f}}}) {
        w.target.transform().localPosition = c.target;
        w.engine->Frame(FRAME);
        EXPECT_NEAR(w.At().x, c.camera.x, 1e-4) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(w.At().y, c.camera.y, 1e-4) << c.target.x << "," << c.target.y;
    }
    // The target is still at (-100, -100), but a 20 unit view cannot keep within both sides of 12
    // units, so the middle, 6, wins over the target.
    w.follow.SetBounds({0, 0}, {12, 40});  // narrower than the view: centred
    w.engine->Frame(FRAME);
    EXPECT_NEAR(w.At().x, 6, 1e-4);
}

TEST(FollowCamera, AsAVirtualCameraItCarriesTheMainCamera) {
    CameraWorld w({0, 0, -10}, 1280, 720);
    GameObject& target = w.engine->activeScene().CreateGameObject("Door");
    target.transform().localPosition = {7, 2, 0};
    GameObject& rig = w.engine->activeScene().CreateGameObject("Virtual Camera");
    FollowCamera& follow = rig.AddComponent<FollowCamera>();
    follow.follow = target.transform();
    // The rig has no Camera of its own, so the result is read from the main camera's object. The
    // first frame lands right on the target, though damping is left at its default.
    w.engine->Frame(FRAME);
    EXPECT_EQ(w.cameraObject.transform().position(), (Vector3{7, 2, -10}));
}
