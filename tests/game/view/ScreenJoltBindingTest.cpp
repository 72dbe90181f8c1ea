// The camera jolt as the prefabs bind it: heavy hits on the player, the boss's blows and a nearby
// hammer's slam reach the level camera's CMVcamController through their data.
#include <gtest/gtest.h>

#include "engine/render/FollowCamera.h"
#include "game/core/TaggedCall.h"
#include "game/mechanics/enemies/SkeletonControllerBoss.h"
#include "game/model/PlatformerModel.h"
#include "tests/support/PrefabWorld.h"

using namespace engine;

namespace {

struct JoltWorld : testing_support::PrefabWorld {
    FollowCamera* cam = nullptr;
    Vector3 rest;
    int warnings = 0;  // the bare test level's own (no HUD labels)

    JoltWorld() {
        GameObject& camera = Place("LevelCamera", {0, 5});
        cam = camera.GetComponent<FollowCamera>();
        cam->follow.Reset();  // held still, so distances to it are the test's own
        Platformer::Core::Simulation::GetModel<Platformer::Model::PlatformerModel>()->virtualCamera = cam;
        rest = cam->followOffset;
        Frames(1);
        warnings = e->log.WarningCount();
    }
    ~JoltWorld() { Platformer::Core::Simulation::GetModel<Platformer::Model::PlatformerModel>()->virtualCamera = nullptr; }

    bool Jolted() const { return !(cam->followOffset == rest); }
    /// Whether the camera jolts at any frame within `seconds`.
    bool JoltsWithin(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / testing_support::FRAME); ++i) {
            Frames(1);
            if (Jolted()) return true;
        }
        return false;
    }
};

}  // namespace

TEST(ScreenJolt, OnlyAHeavyHitOnThePlayerJolts) {
    JoltWorld w;
    w.player->TakeDamage(w.player->heavyHitDamage - 1);
    EXPECT_FALSE(w.Jolted()) << "an ordinary hit";
    w.Advance(0.6f);  // past the invulnerable interval
    w.player->TakeDamage(w.player->heavyHitDamage);
    EXPECT_TRUE(w.Jolted()) << "a heavy one";
    w.Advance(0.35f);
    EXPECT_FALSE(w.Jolted());
    w.player->TakeDamage(w.player->heavyHitDamage + 20);
    EXPECT_FALSE(w.Jolted()) << "a blow that does not land (invulnerable) does not jolt";
    EXPECT_EQ(w.e->log.WarningCount(), w.warnings);
}

TEST(ScreenJolt, EveryBlowOfTheBossJoltsLandedOrNot) {
    JoltWorld w;
    auto* boss = w.Place("BossSkeleton", {60, 0}).GetComponent<Platformer::Mechanics::SkeletonControllerBoss>();
    w.Frames(1);
    boss->AttackHit();  // far from the player: a miss
    EXPECT_TRUE(w.Jolted());
    EXPECT_EQ(w.Lost(), 0);
}

TEST(ScreenJolt, AHammerSlamsTheCameraOnlyWhenNear) {
    const struct {
        float x;
        bool jolts;
    } cases[] = {{4, true}, {40, false}};
    for (const auto& c : cases) {
        JoltWorld w;
        w.Place("Hammer", {c.x, 6});
        EXPECT_EQ(w.JoltsWithin(4), c.jolts) << "hammer at x " << c.x;
        EXPECT_EQ(w.e->log.WarningCount(), w.warnings);
    }
}

TEST(TaggedCall, AMissingTargetOrMethodWarnsAndCallsNothing) {
    const struct {
        const char* tag;
        const char* method;
    } cases[] = {{"Lever", "CMVcamController.ShakeCamera"}, {"MainCamera", "CMVcamController.Wobble"}};
    for (const auto& c : cases) {
        JoltWorld w;
        const Platformer::Core::TaggedCall call{c.tag, c.method, true};
        const int before = w.e->log.WarningCount();
        call.Invoke(*w.player);
        EXPECT_EQ(w.e->log.WarningCount(), before + 1) << c.tag << " " << c.method;
        EXPECT_FALSE(w.Jolted());
    }
}
