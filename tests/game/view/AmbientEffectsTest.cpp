/*
 * Steps a test engine by fixed frames and reads what small view components leave behind: a label's
 * text and visibility, whether an object still exists, and how far a transform has moved. Key
 * presses come from an input feed and take effect in the next frame. For the jiggle tests a helper
 * samples the transform after every frame and keeps the extremes, so they check amplitudes and not
 * the exact shape of the wave.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"
#include "game/GameControls.h"
#include "game/view/DestroyInSeconds.h"
#include "game/view/FPSDisplay.h"
#include "game/view/Jiggler.h"
#include "tests/support/InputFeed.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

// Milliseconds keep one decimal and the rate is a whole number: 1/60 s is 16.67 ms, shown as 16.7,
// at 60 fps.
TEST(FPSDisplay, FormatsMillisecondsAndFrameRate) {
    const struct {
        float dt;
        const char* text;
    } cases[] = {
        {1.0f / 60, "16.7 ms (60 fps)"},
        {1.0f / 30, "33.3 ms (30 fps)"},
        {0.1f, "100.0 ms (10 fps)"},
        {0.0f, "0.0 ms (0 fps)"},  // the very first frame: no division by zero
    };
    for (const auto& c : cases) EXPECT_EQ(FPSDisplay::Format(c.dt), c.text) << c.dt;
}

TEST(FPSDisplay, HiddenUntilF3AndAveragesRealTime) {
    auto e = MakeTestEngine();
    GameObject& go = e->activeScene().CreateGameObject("FPS");
    Text& label = go.AddComponent<Text>();
    label.SetEnabled(false);
    FPSDisplay& fps = go.AddComponent<FPSDisplay>();
    auto& keys = e->AddModule<testing_support::InputFeed>(e->input);

    e->time.timeScale = 0;  // a paused game still shows its real frame rate
    // Two seconds of equal frames let the average settle before it is compared to within 0.1 ms.
    e->RunFrames(120, FRAME);
    EXPECT_NEAR(fps.deltaTime, FRAME, 1e-4f);
    EXPECT_FALSE(label.enabled());
    EXPECT_EQ(label.text, "") << "a hidden readout is not rewritten";

    keys.Press(Platformer::Controls::FPS);
    e->Frame(FRAME);
    EXPECT_TRUE(label.enabled());
    EXPECT_EQ(label.text, "16.7 ms (60 fps)");
    e->RunFrames(3, FRAME);
    EXPECT_TRUE(label.enabled()) << "holding F3 does not flicker it";

    // The key gets a frame in the up position, so that the Press after it counts as a new one and
    // not as the same hold.
    keys.Release(Platformer::Controls::FPS);
    e->Frame(FRAME);
    keys.Press(Platformer::Controls::FPS);
    e->Frame(FRAME);
    EXPECT_FALSE(label.enabled()) << "a second press hides it again";
}

TEST(FPSDisplay, TheF3KeyIsBound) {
    auto e = MakeTestEngine();
    Control fps{};
    ASSERT_TRUE(e->input.ParseControl("fps", fps)) << "input scripts can press it";
    EXPECT_EQ(static_cast<int>(fps), static_cast<int>(Platformer::Controls::FPS));
}

TEST(DestroyInSeconds, RemovesItsObjectAfterItsDelay) {
    auto e = MakeTestEngine();
    GameObject& go = e->activeScene().CreateGameObject("Puff");
    go.AddComponent<DestroyInSeconds>().secondToDestroy = 0.5f;
    // A Ref turns false once its object is destroyed, whereas `go` would dangle and must not be
    // used after the delay.
    Ref<GameObject> ref(&go);
    // The delay is 30 frames long. Checking after 27 and after 33 leaves three frames either side,
    // so the test does not hang on the exact frame of removal.
    e->RunFrames(27, FRAME);  // 0.45 s
    EXPECT_TRUE(ref) << "still there before its time";
    e->RunFrames(6, FRAME);  // 0.55 s
    EXPECT_FALSE(ref);
}

namespace {

// Minimums start huge and maximums hugely negative, so the first sample replaces both.
struct JigRun {
    Vector3 minPos{1e9f, 1e9f, 1e9f}, maxPos{-1e9f, -1e9f, -1e9f};
    Vector3 minScale{1e9f, 1e9f, 1e9f}, maxScale{-1e9f, -1e9f, -1e9f};
    // Starts at 0 and only grows, so it holds the largest turn in the positive direction; a swing
    // the other way is not recorded.
    float maxTurn = 0;  // degrees from the rest rotation
};

// Runs two seconds (several periods at 10 rad/s) and records how far the object strayed.
JigRun RunJiggle(Engine& e, Transform& t) {
    JigRun r;
    // Taken before the first frame, while the object still has the rotation the test gave it.
    const Quaternion rest = t.localRotation;
    for (int i = 0; i < 120; ++i) {
        e.Frame(FRAME);
        const Vector3 p = t.localPosition, s = t.localScale;
        r.minPos = {std::min(r.minPos.x, p.x), std::min(r.minPos.y, p.y), std::min(r.minPos.z, p.z)};
        r.maxPos = {std::max(r.maxPos.x, p.x), std::max(r.maxPos.y, p.y), std::max(r.maxPos.z, p.z)};
        r.minScale = {std::min(r.minScale.x, s.x), std::min(r.minScale.y, s.y), std::min(r.minScale.z, s.z)};
        r.maxScale = {std::max(r.maxScale.x, s.x), std::max(r.maxScale.y, s.y), std::max(r.maxScale.z, s.z)};
        // Undoing the rest rotation first leaves only the added turn. With a rest of 30 degrees
        // and a current 40, the x axis lands on (cos 10, sin 10), and atan2 gives back 10. This
        // reads turns about z only.
        const Vector3 axis = (rest.Inverse() * t.localRotation) * Vector3{1, 0, 0};
        r.maxTurn = std::max(r.maxTurn, std::atan2(axis.y, axis.x) * 180 / 3.14159265f);
    }
    return r;
}

}  // namespace

TEST(Jiggler, DefaultsBreatheTheScaleOnly) {
    auto e = MakeTestEngine();
    GameObject& go = e->activeScene().CreateGameObject("Prop");
    go.transform().localPosition = {3, 2, 0};
    go.transform().localScale = {2, 2, 1};
    go.AddComponent<Jiggler>();
    const JigRun r = RunJiggle(*e, go.transform());
    // Compared exactly: with the default amounts the position must not change even by rounding.
    EXPECT_EQ(r.minPos.x, 3);
    EXPECT_EQ(r.maxPos.y, 2);
    EXPECT_NEAR(r.maxTurn, 0, 1e-4f);
    // ±0.01 around the placed scale, reached within a couple of periods.
    EXPECT_NEAR(r.minScale.x, 1.99f, 1e-3f);
    EXPECT_NEAR(r.maxScale.x, 2.01f, 1e-3f);
    EXPECT_NEAR(r.minScale.y, 1.99f, 1e-3f);
    // The swing is added to the scale, not multiplied by it: z rests at 1 and gains the same 0.01
    // as x does at 2.
    EXPECT_NEAR(r.maxScale.z, 1.01f, 1e-3f);
    // y swells while x shrinks.
    const Vector3 s = go.transform().localScale;
    EXPECT_NEAR(s.x - 2, -(s.y - 2), 1e-5f);
}

TEST(Jiggler, PositionAndRotationStayWithinTheirAmounts) {
    auto e = MakeTestEngine();
    GameObject& go = e->activeScene().CreateGameObject("Prop");
    go.transform().localPosition = {1, 1, 0};
    Jiggler& j = go.AddComponent<Jiggler>();
    // Power scales every amount: 0.4 * 0.5 gives 0.2 either side of y = 1, and 20 * 0.5 gives 10
    // degrees.
    j.power = 0.5f;
    j.positionJigAmount = {0, 0.4f, 0};
    j.rotationJigAmount = {0, 0, 20};
    // Two seconds at 7 rad/s cover 14 rad, more than two full periods of 6.28, so both ends of the
    // swing are reached.
    j.positionFrequency = 7;
    const JigRun r = RunJiggle(*e, go.transform());
    EXPECT_EQ(r.minPos.x, 1);
    EXPECT_NEAR(r.minPos.y, 0.8f, 2e-3f);
    EXPECT_NEAR(r.maxPos.y, 1.2f, 2e-3f);
    EXPECT_LE(r.maxTurn, 10 + 1e-3f);
    // The lower bound proves that the swing really comes close to its limit, which the check above
    // would also pass for no turn at all.
    EXPECT_GT(r.maxTurn, 9.9f);
}

TEST(Jiggler, AllSwitchesOffLeavesTheObjectButKeepsThePhases) {
    auto e = MakeTestEngine();
    GameObject& go = e->activeScene().CreateGameObject("Prop");
    go.transform().localPosition = {1, 2, 3};
    go.transform().localRotation = Quaternion::Euler(0, 0, 30);
    Jiggler& j = go.AddComponent<Jiggler>();
    j.jigPosition = j.jigRotation = j.jigScale = false;
    // With amounts above zero, only the switches can be what holds the object still.
    j.positionJigAmount = j.rotationJigAmount = {1, 1, 1};
    const JigRun r = RunJiggle(*e, go.transform());
    EXPECT_EQ(r.maxPos.z, 3);
    EXPECT_EQ(r.minPos.z, 3);
    EXPECT_NEAR(r.maxTurn, 0, 1e-4f);
    EXPECT_EQ(r.maxScale.y, 1);
    EXPECT_NEAR(j.scaleTime, 20, 0.1f) << "two seconds at 10 rad/s";
    EXPECT_NEAR(j.positionTime, 20, 0.1f);
}
