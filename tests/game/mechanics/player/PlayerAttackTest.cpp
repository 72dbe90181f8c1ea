/*
 * Tests the player's strike and fireball from button press to result. Each test builds an Arena,
 * whose player strikes a circle around its attack point and casts by copying the fireball
 * template; what came of it is read from the blows a Dummy recorded, the current mana and the
 * copies found in the active scene. Both attacks wait on a shared cooldown and the hit effect
 * appears a little after the strike, so the tests step time forward between calls. Direct calls
 * test the rules, while the last two tests go through keys, mouse and on-screen buttons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerEventData.h"
#include "game/GameControls.h"
#include "game/mechanics/enemies/Projectille.h"
#include "game/mechanics/enemies/SkeletonController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/mechanics/player/SwingAnimationController.h"
#include "game/mechanics/world/DamageAbleObjects.h"
#include "game/model/PlatformerModel.h"
#include "game/ui/AttackHandler.h"
#include "game/ui/SpecialAbilityHandler.h"
#include "tests/support/InputFeed.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Core::Simulation;
using Platformer::Mechanics::PlayerController;
using Platformer::Mechanics::SkeletonController;
using Platformer::Mechanics::SwingAnimationController;
using Platformer::Model::PlatformerModel;
using testing_support::FRAME;
using testing_support::MakeTestEngine;
namespace Controls = Platformer::Controls;

namespace {

// An enemy that only remembers the blows it took.
class Dummy : public SkeletonController {
public:
    struct Blow {
        int damage;
        bool crit;
    };
    std::vector<Blow> blows;
    // Replaces the damage handling entirely, so a dummy loses no health here and can be struck any
    // number of times in one test.
    void TakeDamage(int damage, bool crit) override { blows.push_back({damage, crit}); }
};

struct ArenaOptions {
    bool vfxHit = false;  // the level shows the particle hit effect
    bool phone = false;
};

// A knight at the origin facing right with its attack point where the input step keeps it
// (0.9 ahead, 0.2 down), a dummy enemy in reach, the hit-effect and fireball templates, and the
// swing effect. Templates live in a scene of their own, as prefabs do, so they never run.
struct Arena {
    // Declared before the template scene, which is built from it: members are destroyed in reverse
    // order, so the scene goes while its engine is still there.
    std::unique_ptr<Engine> e;
    Scene templates;
    GameObject* spark = nullptr;
    GameObject* burst = nullptr;
    GameObject* fireball = nullptr;
    PlayerController* player = nullptr;
    SpriteRenderer* sprite = nullptr;
    Dummy* enemy = nullptr;
    SwingAnimationController* swing = nullptr;

    explicit Arena(ArenaOptions options = {})
        : e(MakeTestEngine(FROSTBOUND_ASSET_ROOT)), templates(*e, "templates", Scene::Kind::TEMPLATES) {
        spark = &templates.CreateGameObject("Spark");
        burst = &templates.CreateGameObject("Burst");
        auto& particles = burst->AddComponent<ParticleSystem>();
        // The system does not loop or start by itself, so particles seen emitting in a test were
        // started by the strike code; the 0.4 s also decides how long the copy lives.
        particles.duration = 0.4f;
        particles.looping = false;
        particles.playOnAwake = false;
        fireball = &templates.CreateGameObject("Fireball");
        fireball->AddComponent<Projectille>();
        // The model comes from Simulation and is not part of the arena, so its template pointers
        // are set anew for each Arena; those of an earlier one went with its template scene.
        auto model = Simulation::GetModel<PlatformerModel>();
        model->hitEffect = spark;
        model->vfxHitEffect = burst;
        model->vfxHit = options.vfxHit;

        Scene& s = e->activeScene();
        GameObject& p = s.CreateGameObject("Player");
        sprite = &p.AddComponent<SpriteRenderer>();
        p.AddComponent<Animator>().SetController("Player");
        player = &p.AddComponent<PlayerController>();
        player->testMobileRemote = options.phone;
        GameObject& point = s.CreateGameObject("AttackPoint", &p.transform());
        point.transform().localPosition = {0.9f, -0.2f, 0};
        player->attackPoint = &point.transform();
        // Reaches from 0.65 to 1.15 along x. The enemy's box at 1.2 is 0.6 wide and begins at 0.9,
        // so it is hit.
        player->attackRange = 0.25f;
        player->maxAttackDamege = 23;
        player->maxMana = 4;
        player->projectile = fireball;
        player->damageableObjects = Mask({"Enemy", "Props"});
        model->player = player;

        GameObject& swingObject = s.CreateGameObject("SwingEffect", &p.transform());
        swingObject.AddComponent<SpriteRenderer>();
        swingObject.AddComponent<Animator>().SetController("SwingEffect");
        swing = &swingObject.AddComponent<SwingAnimationController>();

        enemy = &Enemy({1.2f, -0.2f});
        // Comes last, so that the first frames find the attack point, the model and the enemy in
        // place.
        Settle();
    }
    int Mask(std::initializer_list<const char*> names) const {
        int mask = 0;
        for (const char* name : names) mask |= 1 << e->layers.NameToLayer(name);
        return mask;
    }
    // The box reaches 0.3 to each side of the given point. Objects added after the constructor
    // need another Settle before a strike can find them.
    GameObject& Body(const char* name, const char* tag, const char* layer, Vector2 at) {
        GameObject& go = e->activeScene().CreateGameObject(name);
        go.tag = tag;
        go.layer = e->layers.NameToLayer(layer);
        go.transform().localPosition = {at.x, at.y, 0};
        go.AddComponent<BoxCollider2D>().size = {0.6f, 0.6f};
        return go;
    }
    // The tag stays Enemy whatever the layer, so an enemy put on another layer differs from the
    // rest in nothing but the mask test.
    Dummy& Enemy(Vector2 at, const char* layer = "Enemy") { return Body("Skeleton", "Enemy", layer, at).AddComponent<Dummy>(); }
    // Lets Start run and the physics world take in the colliders.
    void Settle() { e->RunFrames(3, FRAME); }
    // Rounds to the nearest whole frame; a plain cast could turn 0.1 s into one frame too few,
    // since the division may come out just below a whole number.
    void Advance(float seconds) { e->RunFrames(static_cast<int>(std::lround(seconds / FRAME)), FRAME); }
    // Looks only at the roots of the active scene, so the templates of the same name are not
    // counted.
    std::vector<GameObject*> Live(const std::string& name) const {
        std::vector<GameObject*> found;
        for (GameObject* root : e->activeScene().rootObjects())
            if (root->name() == name) found.push_back(root);
        return found;
    }
    int Hits() const { return static_cast<int>(enemy->blows.size()); }
};

}  // namespace

TEST(PlayerAttack, StrikesAndCastsShareOneCooldown) {
    Arena a;
    enum class Act { STRIKE, CAST };
    struct Step {
        float wait;
        Act act;
        int hits, mana;
        const char* what;
    };
    // Waits are counted from the step before, and the totals run on. The strike refused at 0.2 s
    // must not restart the cooldown, or the one at 0.3 s would be refused too. The cast at 0.6 s
    // comes 0.3 s after the last strike; the strike at 1.05 s is still inside the 0.5 s that
    // follow a cast, the one at 1.15 s is not.
    const Step steps[] = {
        {0, Act::STRIKE, 1, 4, "a first strike lands"},
        {0.2f, Act::STRIKE, 1, 4, "0.2 s later it is still cooling down"},
        {0.1f, Act::STRIKE, 2, 4, "0.3 s after the first it lands again"},
        {0.2f, Act::CAST, 2, 4, "a cast 0.2 s after a strike waits"},
        {0.1f, Act::CAST, 2, 3, "and goes once 0.25 s have passed"},
        {0.45f, Act::STRIKE, 2, 3, "a strike 0.45 s after a cast waits"},
        {0.1f, Act::STRIKE, 3, 3, "and lands after 0.5 s"},
    };
    for (const Step& step : steps) {
        a.Advance(step.wait);
        if (step.act == Act::STRIKE) a.player->AttackPressed();
        else a.player->SpecialAbilityPressed();
        EXPECT_EQ(a.Hits(), step.hits) << step.what;
        EXPECT_EQ(a.player->CurrentMana(), step.mana) << step.what;
    }
    EXPECT_EQ(a.Live("Fireball").size(), 1u);
}

TEST(PlayerAttack, DamageRollsAndCriticalHits) {
    struct Case {
        int critChance, min, max;
        bool crit;
        int lowest, highest;
    };
    // A critical blow does one and a half times the rolled damage with the fraction dropped: 16
    // gives 24, 23 gives 34 from 34.5, and 17 gives 25 from 25.5. Chances of 0 and 100 take the
    // luck out of whether a blow is critical.
    for (Case c : {Case{0, 16, 23, false, 16, 23}, Case{100, 16, 23, true, 24, 34}, Case{100, 17, 17, true, 25, 25}}) {
        Arena a;
        a.player->critChance = c.critChance;
        a.player->minAttackDamege = c.min;
        a.player->maxAttackDamege = c.max;
        int lowest = 1000, highest = -1;
        // Both ends of the range must turn up. For eight evenly likely values, 200 rolls miss a
        // given one with a chance of (7/8)^200, which is practically nil.
        for (int i = 0; i < 200; ++i) {
            const int damage = a.player->DamageCalculator();
            ASSERT_EQ(a.player->_criticalDamage, c.crit) << "chance " << c.critChance;
            lowest = std::min(lowest, damage);
            highest = std::max(highest, damage);
        }
        EXPECT_EQ(lowest, c.lowest) << "chance " << c.critChance << ", " << c.min << ".." << c.max;
        EXPECT_EQ(highest, c.highest) << "chance " << c.critChance << ", " << c.min << ".." << c.max;

        a.player->AttackPressed();
        ASSERT_EQ(a.Hits(), 1);
        EXPECT_EQ(a.enemy->blows[0].crit, c.crit) << "the enemy hears whether the blow was critical";
        EXPECT_GE(a.enemy->blows[0].damage, c.lowest);
        EXPECT_LE(a.enemy->blows[0].damage, c.highest);
    }
}

TEST(PlayerAttack, OneStrikeReachesEveryTaggedColliderInTheCircle) {
    Arena a;
    // The crate's box ends at 0.8, inside the circle that begins at 0.65, so it is struck together
    // with the enemy. The far enemy begins at 1.9, past the edge at 1.15, and the last one reaches
    // the circle's centre, so only its layer keeps it from being hit.
    GameObject& crate = a.Body("Crate", "Lootable", "Props", {0.5f, -0.2f});
    auto& breakable = crate.AddComponent<DamageAbleObjects>();
    Dummy& far = a.Enemy({2.2f, -0.2f});
    Dummy& offMask = a.Enemy({0.9f, 0.1f}, "Default");
    a.Settle();

    a.player->AttackPressed();
    EXPECT_EQ(a.Hits(), 1) << "the enemy in reach";
    EXPECT_EQ(breakable.health, 2) << "and the prop, in the same call";
    EXPECT_TRUE(far.blows.empty()) << "out of reach";
    EXPECT_TRUE(offMask.blows.empty()) << "on a layer the strike does not search";

    a.Advance(0.1f);
    EXPECT_TRUE(a.Live("Spark").empty()) << "the impact waits for the blade";
    a.Advance(0.1f);
    const auto sparks = a.Live("Spark");
    ASSERT_EQ(sparks.size(), 2u) << "one on the enemy, one on the prop";
    // An impact may sit a little off the centre of what was struck. The two targets are 0.7 apart,
    // so the 0.1 allowed along x cannot take one's spark for the other's.
    auto near = [&](Vector3 centre) {
        for (GameObject* spark : sparks) {
            const Vector3 d = spark->transform().position() - centre;
            if (std::fabs(d.x) <= 0.1f && std::fabs(d.y) <= 0.2f && d.z == 0) return true;
        }
        return false;
    };
    EXPECT_TRUE(near(a.enemy->transform().position()));
    EXPECT_TRUE(near(crate.transform().position()));
    a.Advance(0.35f);
    EXPECT_TRUE(a.Live("Spark").empty()) << "each impact lasts 0.3 s";
}

TEST(PlayerAttack, DelayedImpactShowsTheLevelsChosenEffect) {
    struct Case {
        bool vfxHit, enemyGone;
        const char* shown;
    };
    for (Case c : {Case{false, false, "Spark"}, Case{true, false, "Burst"}, Case{false, true, nullptr}}) {
        Arena a({.vfxHit = c.vfxHit});
        a.player->AttackPressed();
        // Gone after the blow landed but before the impact is due: the effect must cope with a
        // target destroyed in between.
        if (c.enemyGone) a.e->Destroy(a.enemy->gameObject());
        a.Advance(0.25f);
        const size_t sparks = a.Live("Spark").size(), bursts = a.Live("Burst").size();
        if (!c.shown) {
            EXPECT_EQ(sparks + bursts, 0u) << "nothing shows where the enemy was";
            continue;
        }
        EXPECT_EQ(sparks, std::string(c.shown) == "Spark" ? 1u : 0u) << c.shown;
        EXPECT_EQ(bursts, std::string(c.shown) == "Burst" ? 1u : 0u) << c.shown;
        if (c.vfxHit) {
            GameObject* burst = a.Live("Burst").front();
            EXPECT_TRUE(burst->GetComponent<ParticleSystem>()->isEmitting()) << "its particles play";
            EXPECT_EQ(burst->transform().position(), a.enemy->transform().position());
            // By the end of this wait 0.7 s have passed since the strike, more than the delay and
            // the 0.4 s duration together.
            a.Advance(0.45f);
            EXPECT_TRUE(a.Live("Burst").empty()) << "gone after the particles' duration";
        }
    }
}

TEST(PlayerAttack, SwingEffectTurnsWithTheKnight) {
    Arena a;
    Animator* swingAnimator = a.swing->gameObject().GetComponent<Animator>();
    Animator* knight = a.player->animator.get();
    // Left comes twice in a row because the effect must take the knight's side and not turn over
    // with each strike.
    for (bool left : {true, true, false}) {
        a.sprite->flipX = left;
        a.player->AttackPressed();
        EXPECT_EQ(a.swing->flipped(), left);
        // Read before the frame runs: the trigger stays set until the animator consumes it, which
        // is also why the refused strike below can be told by its being clear.
        EXPECT_TRUE(swingAnimator->GetBool("Attacking")) << "one swing per strike";
        a.e->Frame(FRAME);
        EXPECT_EQ(knight->GetCurrentAnimatorStateInfo(0).name, "Attack");
        EXPECT_EQ(swingAnimator->GetCurrentAnimatorStateInfo(0).name, "Swing");
        a.Advance(0.3f);
    }
    a.player->AttackPressed();
    a.Advance(0.1f);
    a.player->AttackPressed();
    EXPECT_FALSE(swingAnimator->GetBool("Attacking")) << "a strike refused by the cooldown shows no swing";
}

TEST(PlayerAttack, FireballLeavesTheWayTheKnightFaces) {
    for (bool left : {true, false}) {
        Arena a;
        a.player->transform().SetPosition({3, 2, 0});
        // The knight stands on its feet: the fireball leaves at the middle of its body.
        auto& body = a.player->gameObject().AddComponent<BoxCollider2D>();
        body.size = {0.75f, 1.6f};
        body.offset = {0, 0.8f};
        // One mana pays for one cast, so the second attempt fails for lack of mana; the 0.6 s wait
        // before it rules out the cooldown as the reason.
        a.player->SetCurrentMana(1);
        a.sprite->flipX = left;
        a.player->SpecialAbilityPressed();
        EXPECT_EQ(a.player->CurrentMana(), 0);
        EXPECT_TRUE(a.player->animator->GetBool("Cast")) << "the knight casts";
        auto fireballs = a.Live("Fireball");
        ASSERT_EQ(fireballs.size(), 1u);
        // One unit to the side of x 3, and 0.8 above the feet at y 2, from the collider's offset.
        EXPECT_EQ(fireballs[0]->transform().position(), Vector3(left ? 2.0f : 4.0f, 2.8f, 0)) << (left ? "left" : "right");
        auto* missile = fireballs[0]->GetComponent<Projectille>();
        EXPECT_EQ(missile->flipped, left);
        EXPECT_TRUE(missile->castByPlayer);

        a.Advance(0.6f);
        a.player->SpecialAbilityPressed();
        EXPECT_EQ(a.player->CurrentMana(), 0) << "no mana, no cast";
        EXPECT_EQ(a.Live("Fireball").size(), 1u);
    }
}

TEST(PlayerAttack, ControlsReachTheAttacks) {
    enum class Press { ATTACK_KEY, CAST_KEY, LEFT_CLICK, RIGHT_CLICK };
    struct Case {
        Press press;
        bool phone, controlOff;
        int hits, mana;
        const char* what;
    };
    const Case cases[] = {
        {Press::ATTACK_KEY, false, false, 1, 4, "the attack key strikes"},
        {Press::LEFT_CLICK, false, false, 1, 4, "so does the left mouse button"},
        {Press::CAST_KEY, false, false, 0, 3, "the cast key throws a fireball"},
        {Press::RIGHT_CLICK, false, false, 0, 3, "so does the right mouse button"},
        {Press::LEFT_CLICK, true, false, 0, 4, "a phone's taps are not clicks"},
        {Press::ATTACK_KEY, true, false, 1, 4, "a pad on a phone still strikes"},
        {Press::ATTACK_KEY, false, true, 0, 4, "no strike while input is off"},
    };
    for (const Case& c : cases) {
        Arena a({.phone = c.phone});
        a.player->controlEnabled = !c.controlOff;
        auto& feed = a.e->AddModule<testing_support::InputFeed>(a.e->input);
        switch (c.press) {
            case Press::ATTACK_KEY: feed.Press(Controls::ATTACK); break;
            case Press::CAST_KEY: feed.Press(Controls::CAST); break;
            case Press::LEFT_CLICK: feed.queued.push_back([](Input& in) { in.SetMouseButton(0, true); }); break;
            case Press::RIGHT_CLICK: feed.queued.push_back([](Input& in) { in.SetMouseButton(1, true); }); break;
        }
        a.e->Frame(FRAME);
        EXPECT_EQ(a.Hits(), c.hits) << c.what;
        EXPECT_EQ(a.player->CurrentMana(), c.mana) << c.what;
    }
}

TEST(PlayerAttack, OnScreenButtonsWorkWhileInputIsOff) {
    Arena a;
    GameObject& buttons = a.e->activeScene().CreateGameObject("Buttons");
    auto& attack = buttons.AddComponent<AttackHandler>();
    auto& cast = buttons.AddComponent<SpecialAbilityHandler>();
    a.Settle();
    PointerEventData press;

    a.player->controlEnabled = false;
    attack.OnPointerDown(press);
    EXPECT_EQ(a.Hits(), 1);
    EXPECT_TRUE(attack.btnPressed);
    // Longer than the 0.25 s cooldown after a strike; the 0.6 s further down likewise outlasts the
    // 0.5 s after a cast.
    a.Advance(0.3f);
    cast.OnPointerDown(press);
    EXPECT_EQ(a.player->CurrentMana(), 3);

    a.player->TurnOffController();
    a.Advance(0.6f);
    attack.OnPointerDown(press);
    EXPECT_EQ(a.Hits(), 2) << "also while the shop has switched the player off";
    EXPECT_TRUE(attack.btnPressed) << "the latch stays until a reader clears it";
}
