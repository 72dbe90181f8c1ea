#include <gtest/gtest.h>

#include "engine/physics/PlatformEffector2D.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/world/BothWayPlatformController.h"
#include "game/mechanics/world/PlatformController.h"
#include "game/mechanics/world/PlatformPath.h"
#include "game/ui/DropHandler.h"
#include "tests/support/PrefabWorld.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::PrefabWorld;
namespace Controls = Platformer::Controls;

namespace {

// A OneWayPlatform 2 units up (its top at 2.25) and the on-screen controls with the drop button.
struct OneWayWorld : PrefabWorld {
    BothWayPlatformController* platform = nullptr;
    PlatformEffector2D* effector = nullptr;
    GameObject* button = nullptr;
    explicit OneWayWorld(Vector2 playerAt, float platformY = 2) : PrefabWorld(playerAt.x) {
        Place("TouchControls", {0, 0});
        button = &e->activeScene().FindObjectsOfType<DropHandler>().front()->gameObject();
        platform = Place("OneWayPlatform", {0, platformY}).GetComponent<BothWayPlatformController>();
        effector = platform->gameObject().GetComponent<PlatformEffector2D>();
        body().SetPosition(playerAt);
    }
};

}  // namespace

// Standing on it shows the button; the drop key opens it and the player falls through; it closes
// half a second after the player has left its zone (the key still held), and holds again.
TEST(BothWayPlatformController, DropsThroughAndClosesHalfASecondAfterLeaving) {
    OneWayWorld w({0, 2.3f});
    w.Advance(0.5f);
    ASSERT_NEAR(w.at().y, 2.25f, 0.05f) << "standing on the platform";
    EXPECT_TRUE(w.platform->isPlayerInRange());
    EXPECT_TRUE(w.button->activeSelf());
    const float closedArc = w.effector->surfaceArc;
    EXPECT_FLOAT_EQ(closedArc, w.platform->surfaceArc);

    w.Press(Controls::DROP);
    int frames = 0;
    while (w.platform->isPlayerInRange() && frames < 120) {
        w.Frames(1);
        ++frames;
    }
    ASSERT_FALSE(w.platform->isPlayerInRange()) << "fell out of the zone";
    EXPECT_LT(w.at().y, 1.75f);
    EXPECT_FALSE(w.button->activeSelf()) << "the button goes with the zone";
    EXPECT_FALSE(w.button->GetComponent<DropHandler>()->btnPressed) << "leaving clears the latch";
    w.Advance(0.45f);
    EXPECT_FLOAT_EQ(w.effector->surfaceArc, 0) << "still open just short of half a second";
    w.Advance(0.1f);
    EXPECT_FLOAT_EQ(w.effector->surfaceArc, closedArc) << "closed again";
    w.Release(Controls::DROP);
    w.Advance(0.5f);
    EXPECT_NEAR(w.at().y, 0, 0.05f) << "on the ground below";

    // Up through it from below, and it holds the player on top again.
    w.Tap(Controls::JUMP);
    w.Advance(2.0f);
    EXPECT_NEAR(w.at().y, 2.25f, 0.05f);
}

TEST(BothWayPlatformController, TheButtonHidesAwayFromEveryPlatform) {
    OneWayWorld w({8, 0});
    w.Frames(2);
    EXPECT_FALSE(w.button->activeSelf());
    EXPECT_FALSE(w.platform->isPlayerInRange());
}

// Walking into the platform's end at the height of the feet, the body or the head passes under or
// through it instead of bumping into its side.
TEST(BothWayPlatformController, ItsEndsDoNotBlockAWalker) {
    for (float platformY : {0.25f, 0.8f, 1.4f}) {
        OneWayWorld w({-5, 0}, platformY);
        w.Frames(5);
        w.Press(Controls::RIGHT);
        w.Advance(1.5f);
        EXPECT_GT(w.at().x, 3.0f) << "platform at " << platformY;
    }
}

// Landing on top, the player rides along; a jump lets go at once and the platform moves on alone.
TEST(PlatformController, CarriesThePlayerStandingOnItAndLetsGoOnAJump) {
    PrefabWorld w(0);
    GameObject& moving = w.Place("MovingPlatform", {0, 1.5f});
    auto* platform = moving.GetComponentInChildren<PlatformController>();
    w.body().SetPosition({0, 2.0f});
    w.Advance(0.4f);
    ASSERT_EQ(platform->rider(), &w.player->gameObject());
    EXPECT_EQ(w.player->transform().parent(), &platform->transform());

    const float playerFrom = w.at().x, platformFrom = platform->transform().position().x;
    w.Advance(0.5f);
    const float carried = platform->transform().position().x - platformFrom;
    EXPECT_NEAR(carried, 1.0f, 0.05f) << "2 units a second";
    EXPECT_NEAR(w.at().x - playerFrom, carried, 0.02f) << "the rider moves with it";
    EXPECT_NEAR(w.at().y, 1.5f, 0.05f);

    w.Tap(Controls::JUMP);
    w.Frames(3);
    EXPECT_EQ(platform->rider(), nullptr);
    EXPECT_EQ(w.player->transform().parent(), nullptr);
    const float leftAt = w.at().x;
    w.Advance(0.3f);
    EXPECT_NEAR(w.at().x, leftAt, 0.02f) << "no longer carried";
    EXPECT_GT(w.at().y, 2.0f) << "up and away";
}

// Its ends are compared in x and y, so an end given with a depth still turns the platform.
TEST(PlatformController, TurnsAtAnEndGivenWithADepth) {
    auto e = testing_support::MakeTestEngine();
    GameObject& path = e->activeScene().CreateGameObject("Path");
    auto& ends = path.AddComponent<PlatformPath>();
    ends.startPosition = {0, 0, 0};
    ends.endPosition = {1, 0, 0.5f};
    auto& platform = e->activeScene().CreateGameObject("Platform").AddComponent<PlatformController>();
    platform.platformPath = ends;
    platform.speed = 2;
    e->RunFrames(45, FRAME);  // 0.5 s out, 0.25 s back
    EXPECT_NEAR(platform.transform().localPosition.x, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(platform.transform().localPosition.z, 0);
}
