/*
 * Plays the Sandbox's boss as its prefab sets it up, with the real assets loaded into a test
 * engine. Each test builds its own BossArena, which loads the scene and looks up the player, the
 * boss and the door, then moves time on with Advance or single frames. What happened is read from
 * outside: health, the bar's slider, the engine's log, the items lying in the scene and the door's
 * state. Calls to TakeDamage are often checked without running a frame, so those effects have to
 * happen inside the call itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/mechanics/enemies/SkeletonAnim.h"
#include "game/mechanics/enemies/SkeletonControllerBoss.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/mechanics/world/CollectibleItem.h"
#include "game/mechanics/world/DoorController.h"
#include "game/ui/HealthBar.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace Platformer::Mechanics;
using testing_support::FRAME;

namespace {

// The Sandbox's boss arena: the boss on the ground with its door a few steps behind it.
struct BossArena {
    // Owns the scene that the raw pointers below point into. They hold only while their objects
    // exist, and the boss is destroyed after its death.
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    PlayerController* player = nullptr;
    SkeletonControllerBoss* boss = nullptr;
    DoorController* door = nullptr;

    BossArena() {
        // GoogleTest's fatal ASSERT macros cannot be used in a constructor, so the checks here are
        // EXPECTs, which record a failure and carry on.
        EXPECT_TRUE(e->sceneManager.LoadSceneNow("Sandbox"));
        player = e->FindWithTag("Player")->GetComponent<PlayerController>();
        const auto bosses = e->activeScene().FindObjectsOfType<SkeletonControllerBoss>();
        EXPECT_EQ(bosses.size(), 1u);
        boss = bosses.front();
        door = e->FindWithTag("Door")->GetComponent<DoorController>();
    }
    // The added half rounds to the nearest frame, as the cast alone cuts off: with frames of 1/60
    // s, 0.1 s might divide to 5.9999 and run 5 frames instead of 6.
    void Advance(float seconds) { e->RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    // Each comparison adds 0 or 1. The whole active scene is searched, including items placed
    // there from the start, so callers take a count beforehand and compare the difference.
    int Count(CollectibleItem::CollectibleTypes type) const {
        int n = 0;
        for (auto* item : e->activeScene().FindObjectsOfType<CollectibleItem>()) n += item->collectibleType == type;
        return n;
    }
};

}  // namespace

// The controller has every parameter the code sets, with its kind; the bar starts full at the
// boss's whole health and is wider than a foot soldier's.
TEST(BossSkeletonPrefab, ItsControllerHasTheParametersAndItsBarTheWholeHealth) {
    namespace A = SkeletonAnim;
    BossArena w;
    w.Advance(0.1f);
    auto controller = AnimatorController::Load(*w.e, std::string(A::Boss));
    struct Parameter {
        std::string_view name;
        AnimatorParameterType type;
    };
    for (const Parameter p : {Parameter{A::Params::run, AnimatorParameterType::BOOL}, {A::Params::playerIsNear, AnimatorParameterType::BOOL},
                              {A::Params::dying, AnimatorParameterType::BOOL}, {A::Params::chasing, AnimatorParameterType::BOOL},
                              {A::Params::attackType, AnimatorParameterType::INT}, {A::Params::hurt, AnimatorParameterType::TRIGGER}}) {
        const int index = controller->FindParameter(p.name);
        // Fatal on purpose: a negative index must not reach the lookup in parameters below.
        ASSERT_GE(index, 0) << "no parameter " << p.name;
        EXPECT_EQ(controller->parameters[index].type, p.type) << p.name;
    }

    auto* bar = w.boss->gameObject().GetComponentInChildren<HealthBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(w.boss->maxHealth, 500);
    EXPECT_FLOAT_EQ(bar->slider->maxValue, static_cast<float>(w.boss->maxHealth));
    EXPECT_FLOAT_EQ(bar->slider->value, static_cast<float>(w.boss->maxHealth));
    const auto* melee = w.e->Find("MeleeSkeleton/EnemyHealthBar");
    ASSERT_NE(melee, nullptr);
    EXPECT_GT(bar->gameObject().GetComponent<RectTransform>()->size.x, 1.5f * melee->GetComponent<RectTransform>()->size.x);
    w.boss->TakeDamage(120, false);
    // 500 - 120 = 380, read with no frame in between, so the bar has to follow within TakeDamage.
    EXPECT_FLOAT_EQ(bar->slider->value, 380);
}

// Its attack animations call AttackHit in mid-swing: a player standing close loses the blow's
// damage before the attack's end is logged, once per attack; both attacks come up.
TEST(BossSkeletonPrefab, ItsAnimationsLandEachBlowInMidSwing) {
    BossArena w;
    w.Advance(0.3f);
    const Vector3 at = w.boss->transform().position();
    w.player->Teleport({at.x - 1.5f, at.y, 0});
    std::set<int> types;
    int hits = 0, finished = 0, previousHealth = w.player->CurrentHealth();
    // Ends after 240 frames, or sooner once the player is down to 30 health or less.
    for (int frame = 0; frame < 60 * 4 && w.player->CurrentHealth() > 30; ++frame) {
        // Remembers the log's length so that only lines written during this frame are scanned
        // below.
        const size_t lines = w.e->log.Lines().size();
        w.e->Frame(FRAME);
        if (w.boss->isAttacking) types.insert(w.boss->attackType);
        for (size_t i = lines; i < w.e->log.Lines().size(); ++i) finished += w.e->log.Lines()[i].text == "skeleton attack finished";
        if (w.player->CurrentHealth() < previousHealth) {
            EXPECT_EQ(previousHealth - w.player->CurrentHealth(), w.boss->damage);
            // Ends are counted before the blow is looked at, so the two numbers agree only if
            // every earlier attack landed once and ended: 0 and 0 at the first blow, 1 and 1 at
            // the second. A second blow in one attack would give 0 and 1, a blow after its own
            // attack's end 1 and 0.
            EXPECT_EQ(finished, hits) << "the blow lands before the attack ends";
            ++hits;
            previousHealth = w.player->CurrentHealth();
        }
    }
    EXPECT_GE(hits, 3);
    EXPECT_EQ(types, (std::set<int>{1, 2}));
    EXPECT_EQ(w.e->log.WarningCount(), 0);
}

// Killed, it opens the Sandbox's door that same moment, drops its pile of coins and a potion,
// crumbles and is gone 2 s later.
TEST(BossSkeletonPrefab, ItsDeathOpensTheDoorAndLeavesItsHoard) {
    BossArena w;
    w.Advance(0.2f);
    ASSERT_FALSE(w.door->isOpen());
    const int coins = w.Count(CollectibleItem::CollectibleTypes::COIN);
    const int potions = w.Count(CollectibleItem::CollectibleTypes::HEATH_POTION);
    // Taken while the boss lives, because this reference turns false once the object is destroyed,
    // which the last check relies on.
    Ref<GameObject> body = w.boss->gameObject();
    // Leaves 500 - 300 = 200, so the door must stay shut; the next 200 bring the health to exactly
    // zero.
    w.boss->TakeDamage(300, false);
    EXPECT_FALSE(w.door->isOpen());
    w.boss->TakeDamage(200, true);
    EXPECT_TRUE(w.door->isOpen());
    EXPECT_FALSE(w.door->gameObject().GetComponent<BoxCollider2D>()->enabled()) << "the way is free";
    EXPECT_EQ(w.Count(CollectibleItem::CollectibleTypes::COIN), coins + 12);
    EXPECT_EQ(w.Count(CollectibleItem::CollectibleTypes::HEATH_POTION), potions + 1);
    w.Advance(0.5f);
    EXPECT_EQ(body->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name, "Dying");
    // Together with the 0.5 s above this makes 2.1 s since the death, just past the 2 s after
    // which the body goes.
    w.Advance(1.6f);
    EXPECT_FALSE(body);
    EXPECT_EQ(w.e->log.WarningCount(), 0);
}
