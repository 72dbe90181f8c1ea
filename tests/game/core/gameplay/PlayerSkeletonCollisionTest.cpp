#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Simulation.h"
#include "game/core/gameplay/PlayerSkeletonCollision.h"
#include "game/mechanics/enemies/Health.h"
#include "game/mechanics/enemies/SkeletonControllerMelee.h"
#include "game/mechanics/player/PlayerController.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace Platformer::Mechanics;
using Platformer::Core::Simulation;
using Platformer::Gameplay::PlayerSkeletonCollision;
using testing_support::FRAME;

namespace {

// A skeleton whose box spans y 0 to 2 at x 0, with 3 hit points, and a player 1 tall without gravity.
struct Stomp {
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine();
    Ref<SkeletonControllerMelee> skeleton;
    Health* health = nullptr;
    PlayerController* player = nullptr;

    explicit Stomp(bool withHealth = true) {
        Scene& s = e->activeScene();
        GameObject& k = s.CreateGameObject("Skeleton");
        k.SetActive(false);
        k.AddComponent<Rigidbody2D>().SetGravityScale(0);
        auto& box = k.AddComponent<BoxCollider2D>();
        box.size = {1, 2};
        box.offset = {0, 1};
        if (withHealth) health = &k.AddComponent<Health>();
        if (health) health->maxHP = 3;
        skeleton = k.AddComponent<SkeletonControllerMelee>();
        k.SetActive(true);
        GameObject& p = s.CreateGameObject("Player");
        p.transform().localPosition = {5, 0, 0};
        p.AddComponent<BoxCollider2D>().size = {1, 1};
        player = &p.AddComponent<PlayerController>();
        e->Frame(FRAME);
    }
    // The player's centre `above` over the skeleton's top, then the event runs.
    void LandAt(float above) {
        player->transform().SetPosition({0, 2 + above, 0});
        auto& event = Simulation::Schedule<PlayerSkeletonCollision>();
        event.skeleton = skeleton;
        event.player = player;
        Simulation::Tick();
    }
};

}  // namespace

// A stomp needs the player's centre at least 0.2 above the skeleton's top, and costs a hit point.
TEST(PlayerSkeletonCollision, OnlyALandingFromAboveCostsAHitPoint) {
    struct Case {
        float above;
        int hp;
    };
    for (const Case c : {Case{0.25f, 2}, Case{0.2f, 2}, Case{0.15f, 3}, Case{-1, 3}}) {
        Stomp w;
        w.LandAt(c.above);
        EXPECT_EQ(w.health->currentHP, c.hp) << c.above;
    }
}

// The box the event reads moves with the skeleton; one without Health, or gone, is left alone.
TEST(PlayerSkeletonCollision, ReadsTheSkeletonsCurrentBoxAndNeedsItsHealth) {
    Stomp w;
    w.skeleton->gameObject().GetComponent<Rigidbody2D>()->SetPosition({0, 3});
    w.e->Frame(FRAME);
    EXPECT_NEAR(w.skeleton->bounds.max().y, 5, 1e-4f);
    w.LandAt(0.5f);
    EXPECT_EQ(w.health->currentHP, 3) << "the top is at 5 now";
    w.LandAt(3.5f);
    EXPECT_EQ(w.health->currentHP, 2);

    Stomp bare(false);
    bare.LandAt(1);
    EXPECT_EQ(Simulation::QueuedCount(), 0);
    bare.e->Destroy(bare.skeleton->gameObject());
    bare.e->Frame(FRAME);
    ASSERT_FALSE(bare.skeleton);
    bare.LandAt(1);  // nothing to do, nothing to crash on
}
