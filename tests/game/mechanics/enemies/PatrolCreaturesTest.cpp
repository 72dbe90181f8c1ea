// The shipped creatures in the Sandbox, with the shipped player: sizes, speeds and hit points as
// the prefabs give them.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/enemies/EnemyController.h"
#include "game/mechanics/enemies/Health.h"
#include "game/mechanics/enemies/SkeletonController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/GameControls.h"
#include "tests/support/InputFeed.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Mechanics::EnemyController;
using Platformer::Mechanics::PlayerController;
using Platformer::Mechanics::SkeletonController;
using testing_support::FRAME;

namespace {

// Loads the real scene afresh for every use, so a creature killed in one case is back in the next.
// The raw pointers belong to that scene and hold only while their objects exist.
struct SandboxCreatures {
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    PlayerController* player = nullptr;
    Rigidbody2D* body = nullptr;

    SandboxCreatures() {
        EXPECT_TRUE(e->sceneManager.LoadSceneNow("Sandbox"));
        // The Sandbox holds one enemy of every kind; only the creatures take part here.
        for (SkeletonController* other : e->activeScene().FindObjectsOfType<SkeletonController>()) other->gameObject().SetActive(false);
        // Lets the scene start and the player settle before a test takes positions from it.
        e->RunFrames(30, FRAME);
        player = e->FindWithTag("Player")->GetComponent<PlayerController>();
        body = player->gameObject().GetComponent<Rigidbody2D>();
    }
    EnemyController* Creature(const std::string& name) const {
        GameObject* go = e->Find(name);
        // An unknown name gives null and no crash here, which is why the tests assert on the
        // result before using it.
        return go ? go->GetComponent<EnemyController>() : nullptr;
    }
    void Advance(float seconds) { e->RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    // Drops the player from a little above the creature's top, right over it.
    void DropOnto(const EnemyController& enemy) {
        const Bounds b = enemy.Bounds();
        body->SetPosition({b.center.x, b.max().y + 1.0f});
        // Clears what the last stomp's bounce left behind, so that every drop starts from rest.
        body->SetVelocity({0, 0});
    }
};

}  // namespace

TEST(PatrolCreatures, PatrolAroundWhereTheyArePlacedAndDieOfTheirStomps) {
    struct Case { const char* name; int stomps; };
    // Each creature is listed with the stomps that kill it; the loop further down delivers exactly
    // that many.
    for (Case c : {Case{"Frostling", 1}, Case{"Beetle", 2}}) {
        SandboxCreatures w;
        EnemyController* enemy = w.Creature(c.name);
        ASSERT_NE(enemy, nullptr) << c.name;
        // The path stays where the creature was placed.
        const float placedX = enemy->path->transform().position().x;
        EXPECT_FALSE(enemy->CompareTag("Enemy")) << "the sword looks for skeletons by that tag";
        // Both references are taken before the stomps, because the raw pointers can no longer be
        // followed once the creature is removed.
        const Ref<GameObject> creature = enemy->gameObject();
        const Ref<GameObject> path = enemy->path->gameObject();

        float lo = placedX, hi = placedX;
        for (int f = 0; f < 500; ++f) {
            w.Advance(FRAME);
            lo = std::min(lo, enemy->transform().position().x);
            hi = std::max(hi, enemy->transform().position().x);
        }
        EXPECT_LT(lo, placedX - 1.5f) << c.name;
        EXPECT_GT(hi, placedX + 1.5f) << c.name;
        // Each side has to be reached beyond 1.5 units but not beyond 2.2. If the path were
        // carried along by its creature, the extremes could drift past that.
        EXPECT_GT(lo, placedX - 2.2f) << c.name << ": the path stays where it was placed";
        EXPECT_LT(hi, placedX + 2.2f) << c.name;

        for (int s = 0; s < c.stomps; ++s) {
            // Still enabled before the second stomp, which shows that the first one did not kill
            // the Beetle.
            EXPECT_TRUE(enemy->_collider->enabled()) << c.name << " before stomp " << s + 1;
            w.DropOnto(*enemy);
            w.Advance(0.6f);
        }
        EXPECT_EQ(w.player->CurrentHealth(), w.player->maxHealth) << c.name << ": stomping never hurts";
        // Fatal on purpose: the lines below read through the raw enemy pointer, so the body must
        // not have been removed yet.
        ASSERT_TRUE(creature);
        EXPECT_TRUE(enemy->IsDead()) << c.name;
        EXPECT_FALSE(enemy->_collider->enabled());
        w.Advance(1.5f);
        EXPECT_FALSE(creature) << c.name << " removed after falling away";
        EXPECT_FALSE(path);
    }
}

TEST(PatrolCreatures, WalkingIntoOneHurtsThePlayer) {
    SandboxCreatures w;
    EnemyController* frostling = w.Creature("Frostling");
    ASSERT_NE(frostling, nullptr);
    const Bounds b = frostling->Bounds();
    // Starts in the air, 2.5 units left of the creature's near side, and comes down while already
    // moving towards it.
    w.body->SetPosition({b.min().x - 2.5f, 4});
    auto& keys = w.e->AddModule<testing_support::InputFeed>(w.e->input);
    // The key is not released, so the player keeps pushing right for the whole 0.6 s.
    keys.Press(Platformer::Controls::RIGHT);
    w.Advance(0.6f);
    // The exact difference also fails if the lasting contact hurts more than once in that time.
    EXPECT_EQ(w.player->CurrentHealth(), w.player->maxHealth - frostling->collisionDamage);
    EXPECT_FALSE(frostling->IsDead());
}

TEST(PatrolCreatures, ThePlayerRaisesDustWhenItLands) {
    SandboxCreatures w;
    GameObject* dust = w.e->Find("Player/LandingDust");
    ASSERT_NE(dust, nullptr);
    auto* particles = dust->GetComponent<ParticleSystem>();
    w.Advance(1.0f);
    // Any dust from the scene's start has to be over, or it would be taken for that of the landing
    // below.
    ASSERT_FALSE(particles->isPlaying()) << "settled";
    w.body->SetPosition({8, 6});
    int most = 0;
    for (int f = 0; f < 90; ++f) {
        w.Advance(FRAME);
        // The highest count over the 90 frames is kept, because the puff comes and goes within the
        // loop and a look at the end would miss it.
        most = std::max(most, particles->particleCount());
    }
    EXPECT_GT(most, 0);
    EXPECT_FALSE(particles->isPlaying()) << "one puff, then gone";
}
