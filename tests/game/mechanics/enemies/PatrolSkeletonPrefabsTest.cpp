#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanics/enemies/PatrolPath.h"
#include "game/mechanics/enemies/SkeletonAnim.h"
#include "game/mechanics/enemies/SkeletonControllerMelee.h"
#include "game/mechanics/enemies/SkeletonControllerStatic.h"
#include "game/mechanics/enemies/SpiderController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/mechanics/world/CollectibleItem.h"
#include "game/GameControls.h"
#include "tests/support/InputFeed.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace Platformer::Mechanics;
using testing_support::FRAME;

namespace {

struct SandboxEnemies {
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    PlayerController* player = nullptr;

    SandboxEnemies() {
        EXPECT_TRUE(e->sceneManager.LoadSceneNow("Sandbox"));
        player = e->FindWithTag("Player")->GetComponent<PlayerController>();
    }
    /// The one enemy of exactly this kind (the boss, a kind of melee skeleton, is not one).
    template <class Kind>
    Kind& Find() {
        std::vector<Kind*> found;
        for (Kind* k : e->activeScene().FindObjectsOfType<Kind>())
            if (typeid(*k) == typeid(Kind)) found.push_back(k);
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }
    void Advance(float seconds) { e->RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
};

}  // namespace

// Every name the code sets is in each kind's controller, with its kind.
TEST(PatrolSkeletonPrefabs, TheControllersHaveEveryParameterTheCodeSets) {
    namespace A = SkeletonAnim;
    auto e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    struct Parameter {
        std::string_view controller, name;
        AnimatorParameterType type;
    };
    std::vector<Parameter> wanted;
    for (std::string_view skeleton : {A::Melee, A::Static}) {
        wanted.push_back({skeleton, A::Params::playerIsNear, AnimatorParameterType::BOOL});
        wanted.push_back({skeleton, A::Params::chasing, AnimatorParameterType::BOOL});
    }
    for (std::string_view each : {A::Melee, A::Static, A::Spider}) {
        wanted.push_back({each, A::Params::run, AnimatorParameterType::BOOL});
        wanted.push_back({each, A::Params::dying, AnimatorParameterType::BOOL});
        wanted.push_back({each, A::Params::hurt, AnimatorParameterType::TRIGGER});
    }
    for (const Parameter& p : wanted) {
        auto controller = AnimatorController::Load(*e, std::string(p.controller));
        const int index = controller->FindParameter(p.name);
        ASSERT_GE(index, 0) << p.controller << " has no parameter " << p.name;
        EXPECT_EQ(controller->parameters[index].type, p.type) << p.controller << "." << p.name;
    }
}

// Each kind stands on the Sandbox's ground and walks its own segment, which stays where the level
// put it although the path is part of the prefab; the sword's circle finds it once on the enemy layer.
TEST(PatrolSkeletonPrefabs, StandOnTheGroundPatrolTheirPlaceAndCanBeStruck) {
    SandboxEnemies w;
    SkeletonControllerPatrol* kinds[] = {&w.Find<SkeletonControllerMelee>(), &w.Find<SkeletonControllerStatic>(),
                                         &w.Find<SpiderController>()};
    float startX[3], startY[3], lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
        startX[i] = lo[i] = hi[i] = kinds[i]->transform().position().x;
        startY[i] = kinds[i]->transform().position().y;
    }
    for (int frame = 0; frame < 600; ++frame) {
        w.e->Frame(FRAME);
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], kinds[i]->transform().position().x);
            hi[i] = std::max(hi[i], kinds[i]->transform().position().x);
        }
    }
    const int enemyMask = 1 << w.e->layers.NameToLayer("Enemy");
    for (int i = 0; i < 3; ++i) {
        SkeletonControllerPatrol& k = *kinds[i];
        const std::string name = k.gameObject().name();
        EXPECT_NEAR(k.transform().position().y, startY[i], 0.05f) << name << " stands where it was put";
        EXPECT_NEAR(lo[i], startX[i] + k.path->startPosition.x, 0.15f) << name;
        EXPECT_NEAR(hi[i], startX[i] + k.path->endPosition.x, 0.15f) << name;
        EXPECT_EQ(k.gameObject().tag, "Enemy");
        const Vector3 at = k.transform().position();
        int struck = 0;
        for (Collider2D* c : Physics2D::Of(k).OverlapCircleAll({at.x, at.y + 0.4f}, 0.5f, enemyMask))
            struck += c->gameObject().GetComponent<SkeletonController>() == &k;
        EXPECT_EQ(struck, 1) << name << ": one collider on the enemy layer, so a stroke hits once";
    }
    EXPECT_EQ(w.e->log.WarningCount(), 0);
}

// The melee skeleton's attack animation calls the swing sound and AttackFinished: a player standing
// in reach loses the swing's damage about every 0.7 s. Killed, it drops its coins, plays its dying
// animation and is gone 2 s later, all without a warning.
TEST(PatrolSkeletonPrefabs, TheMeleeSkeletonSwingsByItsAnimationAndDiesWithLoot) {
    SandboxEnemies w;
    auto& melee = w.Find<SkeletonControllerMelee>();
    w.Advance(0.5f);
    const Vector3 at = melee.transform().position();
    w.player->Teleport({at.x + 1.0f, at.y, 0});
    w.Advance(0.05f);
    ASSERT_TRUE(melee.isAttacking);
    w.Advance(1.0f);
    EXPECT_EQ(w.player->CurrentHealth(), 100 - melee.damage) << "one landed swing so far";
    w.Advance(0.5f);
    EXPECT_EQ(w.player->CurrentHealth(), 100 - 2 * melee.damage) << "and the next one";
    EXPECT_TRUE(w.e->log.Contains("skeleton attack finished"));

    Ref<GameObject> body = melee.gameObject();
    auto coins = [&] {
        int n = 0;
        for (auto* item : w.e->activeScene().FindObjectsOfType<CollectibleItem>())
            n += item->collectibleType == CollectibleItem::CollectibleTypes::COIN;
        return n;
    };
    const int before = coins();
    melee.TakeDamage(30, false);
    melee.TakeDamage(60, true);
    EXPECT_EQ(coins(), before + 3) << "three coins (and sometimes a potion)";
    w.Advance(0.5f);
    EXPECT_EQ(body->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name, "Dying");
    w.Advance(1.6f);
    EXPECT_FALSE(body);
    EXPECT_EQ(w.e->log.WarningCount(), 0);
}

// A skeleton stops to swing just inside its reach of 1.25; the knight's strike, measured from the
// middle of its body, reaches it there whichever way it last walked.
TEST(PatrolSkeletonPrefabs, TheSwordReachesASkeletonStandingAtItsSwingDistance) {
    for (float side : {1.0f, -1.0f}) {
        SandboxEnemies w;
        auto& feed = w.e->AddModule<testing_support::InputFeed>(w.e->input);
        auto& skeleton = w.Find<SkeletonControllerMelee>();
        skeleton.mustPatrol = false;
        w.Advance(0.5f);
        const Vector3 at = skeleton.transform().position();
        auto* body = w.player->gameObject().GetComponent<Rigidbody2D>();
        body->SetPosition({at.x - 1.2f * side, at.y + 0.05f});
        // One frame of walking towards it turns the knight and its strike that way.
        const engine::Control towards = side > 0 ? Platformer::Controls::RIGHT : Platformer::Controls::LEFT;
        feed.Press(towards);
        w.Advance(FRAME);
        feed.Release(towards);
        w.Advance(0.2f);
        body->SetPosition({at.x - 1.2f * side, at.y + 0.05f});
        w.Advance(0.1f);
        w.player->AttackPressed();
        EXPECT_LT(skeleton.currentHealth, skeleton.maxHealth) << "side " << side;
    }
}
