#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path ASSETS = fs::path(FROSTBOUND_SOURCE_DIR) / "assets";
constexpr float DT = 1.0f / 60;

// Hears the attack clip's events the way the enemies do. With `engaged`, it also plays the melee
// skeleton's loop: the player is in reach, so each frame without a swing under way starts one
// ("playerIsNear"), and the swing's end clears it again.
struct EnemyEvents : Behaviour {
    int swings = 0;
    std::vector<int> finishedAt;  // frame of each AttackFinished
    int frame = 0;
    bool engaged = false, attacking = false;

    Animator& animator() { return *gameObject().GetComponent<Animator>(); }
    void Update() override {
        ++frame;
        if (engaged && !attacking) {
            attacking = true;
            animator().SetBool("playerIsNear", true);
        }
    }
    void PlaySwingAudio() { ++swings; }
    void AttackFinished() {
        finishedAt.push_back(frame);
        if (!animator().HasParameter("playerIsNear")) return;
        attacking = false;
        animator().SetBool("playerIsNear", false);
    }
    static void Describe(TypeBuilder<EnemyEvents>& t) {
        t.Method("PlaySwingAudio", &EnemyEvents::PlaySwingAudio).Method("AttackFinished", &EnemyEvents::AttackFinished);
    }
};

struct Rig {
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine(ASSETS.string());
    SpriteRenderer* sprite = nullptr;
    EnemyEvents* events = nullptr;
    Animator* a = nullptr;

    explicit Rig(const std::string& controller) {
        e->types.Add<EnemyEvents, Behaviour>("EnemyEvents");
        GameObject& enemy = e->activeScene().CreateGameObject(controller);
        sprite = &enemy.AddComponent<SpriteRenderer>();
        events = &enemy.AddComponent<EnemyEvents>();
        a = &enemy.AddComponent<Animator>();
        a->SetController(controller);
    }
    std::string State() const { return a->GetCurrentAnimatorStateInfo(0).name; }
    void Run(float seconds) { e->RunFrames(static_cast<int>(seconds * 60 + 0.5f), DT); }
    float AttackLength() const {
        const auto* c = a->runtimeController();
        return c->LengthOf(c->states[c->FindState("Attack")]);
    }
    // A bool that is true for exactly one frame, as the ranged skeletons set "attack".
    void Pulse(const char* name) {
        a->SetBool(name, true);
        e->RunFrames(1, DT);
        a->SetBool(name, false);
    }
};

}  // namespace

// The melee and the static skeleton: patrol, chase, swing back to back, flinch, fall apart.
TEST(EnemyAnimationAssets, MeleeSkeletonsSwingToTheEndOnceEachAndDieForGood) {
    for (const char* controller : {"SkeletonMelee", "SkeletonStatic"}) {
        SCOPED_TRACE(controller);
        Rig r(controller);
        r.Run(0.1f);
        EXPECT_EQ(r.State(), "Idle");
        r.a->SetBool("run", true);
        r.Run(0.05f);
        EXPECT_EQ(r.State(), "Walk");
        r.a->SetBool("chasing", true);
        r.Run(0.05f);
        EXPECT_EQ(r.State(), "Run");

        // A hit in mid-swing neither cuts the swing short nor plays late once it is over.
        r.a->SetBool("playerIsNear", true);
        r.Run(0.05f);
        EXPECT_EQ(r.State(), "Attack");
        r.a->SetTrigger("hurt");
        r.a->SetBool("playerIsNear", false);
        std::set<std::string> seen;
        for (int i = 0; i < static_cast<int>((r.AttackLength() + 0.4f) * 60); ++i) {
            r.e->RunFrames(1, DT);
            seen.insert(r.State());
        }
        EXPECT_EQ(seen, (std::set<std::string>{"Attack", "Run"})) << "the hit neither cuts the swing short nor plays after it";
        EXPECT_EQ(r.events->finishedAt.size(), 1u);
        EXPECT_EQ(r.events->swings, 1);
        EXPECT_EQ(r.State(), "Run") << "back to the chase";

        // Swings back to back: every one reaches its end and finishes exactly once.
        r.events->finishedAt.clear();
        r.events->engaged = true;
        r.Run(4 * r.AttackLength() + 0.05f);
        const auto& at = r.events->finishedAt;
        ASSERT_GE(at.size(), 3u);
        for (size_t i = 1; i < at.size(); ++i)
            EXPECT_NEAR((at[i] - at[i - 1]) * DT, r.AttackLength(), 1.5f * DT) << "swing " << i;

        // Hurt from the chase, then back to it.
        r.events->engaged = false;
        r.Run(r.AttackLength() + 0.1f);
        ASSERT_EQ(r.State(), "Run");
        r.a->SetTrigger("hurt");
        r.Run(0.05f);
        EXPECT_EQ(r.State(), "Hurt");
        r.Run(0.3f);
        EXPECT_EQ(r.State(), "Run");

        // Dying wins from mid-swing and holds on the heap of bones whatever comes after.
        r.events->engaged = true;
        r.Run(0.1f);
        ASSERT_EQ(r.State(), "Attack");
        const size_t finished = r.events->finishedAt.size();
        r.a->SetBool("dying", true);
        r.Run(0.05f);
        EXPECT_EQ(r.State(), "Dying");
        r.a->SetTrigger("hurt");
        r.Run(1.0f);
        r.a->SetBool("dying", false);
        r.Run(0.5f);
        EXPECT_EQ(r.State(), "Dying");
        EXPECT_EQ(r.sprite->sprite, std::string("skeleton/") + (std::string(controller) == "SkeletonMelee" ? "melee" : "guard") + "_dying_4");
        EXPECT_EQ(r.events->finishedAt.size(), finished) << "a swing cut short by death does not land";
        EXPECT_EQ(r.e->log.WarningCount(), 0);
    }
}

// The archer and the mage: "attack" is true for one frame; the shot must come every time, since
// their weapon is made ready again only by AttackFinished.
TEST(EnemyAnimationAssets, RangedSkeletonsShootOncePerPulseEvenWhenHurt) {
    for (const char* controller : {"SkeletonArcher", "SkeletonMage"}) {
        SCOPED_TRACE(controller);
        Rig r(controller);
        r.Run(0.1f);
        r.Pulse("attack");
        EXPECT_EQ(r.State(), "Attack");
        r.Run(r.AttackLength() - 0.1f);
        EXPECT_EQ(r.State(), "Attack") << "the attack plays on after its one-frame pulse";
        r.Run(0.1f);
        EXPECT_EQ(r.events->finishedAt.size(), 1u);
        EXPECT_EQ(r.events->swings, 1);
        EXPECT_EQ(r.State(), "Idle");

        // A pulse that comes while the skeleton flinches still shoots.
        r.a->SetTrigger("hurt");
        r.Run(0.05f);
        ASSERT_EQ(r.State(), "Hurt");
        r.Pulse("attack");
        EXPECT_EQ(r.State(), "Attack");
        r.Run(r.AttackLength());
        EXPECT_EQ(r.events->finishedAt.size(), 2u);

        // A hit during the attack does not stop the shot, nor play once it is out.
        r.Pulse("attack");
        r.a->SetTrigger("hurt");
        std::set<std::string> seen;
        for (int i = 0; i < static_cast<int>((r.AttackLength() + 0.3f) * 60); ++i) {
            r.e->RunFrames(1, DT);
            seen.insert(r.State());
        }
        EXPECT_EQ(seen, (std::set<std::string>{"Attack", "Idle"}));
        EXPECT_EQ(r.events->finishedAt.size(), 3u);

        r.a->SetBool("dying", true);
        r.Run(0.05f);
        r.Pulse("attack");
        r.Run(1.0f);
        EXPECT_EQ(r.State(), "Dying");
        EXPECT_EQ(r.events->finishedAt.size(), 3u);
        EXPECT_EQ(r.sprite->sprite.substr(r.sprite->sprite.size() - 8), "_dying_4");
        EXPECT_EQ(r.e->log.WarningCount(), 0);
    }
}

TEST(EnemyAnimationAssets, SpiderWalksFlinchesAndCurlsUpForGood) {
    Rig r("Spider");
    r.Run(0.1f);
    EXPECT_EQ(r.State(), "Idle");
    r.a->SetBool("run", true);
    r.Run(0.05f);
    EXPECT_EQ(r.State(), "Walk");
    r.a->SetTrigger("hurt");
    r.Run(0.05f);
    EXPECT_EQ(r.State(), "Hurt");
    r.Run(0.3f);
    EXPECT_EQ(r.State(), "Walk");
    r.a->SetBool("dying", true);
    r.Run(0.05f);
    r.a->SetTrigger("hurt");
    r.Run(1.0f);
    EXPECT_EQ(r.State(), "Dying");
    EXPECT_EQ(r.sprite->sprite, "spider/dying_3");
    EXPECT_EQ(r.e->log.WarningCount(), 0);
}
