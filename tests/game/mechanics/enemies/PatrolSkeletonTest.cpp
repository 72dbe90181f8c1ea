#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Slider.h"
#include "game/mechanics/enemies/PatrolPath.h"
#include "game/mechanics/enemies/SkeletonAnim.h"
#include "game/mechanics/enemies/SkeletonControllerMelee.h"
#include "game/mechanics/enemies/SkeletonControllerStatic.h"
#include "game/mechanics/enemies/SpiderController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/mechanics/world/LootBoxSystem.h"
#include "game/model/EnemyModel.h"
#include "game/model/PlatformerModel.h"
#include "game/ui/FloatingText.h"
#include "game/ui/HealthBar.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WavBytes.h"

using namespace engine;
using namespace Platformer::Mechanics;
using Platformer::Core::Simulation;
using testing_support::FRAME;

namespace {

enum class Kind { MELEE, STATIC, SPIDER };

const char* Name(Kind k) { return k == Kind::MELEE ? "melee" : k == Kind::STATIC ? "static" : "spider"; }

// A floor-less arena without gravity: the player (1000 hit points, so it never dies) and each
// skeleton stay exactly where they are put unless they walk. Their feet are their origins; the
// solid boxes are 0.8 wide and the skeleton's trigger 1.2, so standing 0.9 apart touches the
// trigger without the bodies pushing each other.
struct Arena {
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    PlayerController* player = nullptr;
    Rigidbody2D* playerBody = nullptr;
    PatrolPath* path = nullptr;
    GameObject* spark = nullptr;

    Arena() {
        Scene& s = e->activeScene();
        GameObject& p = s.CreateGameObject("Player");
        p.tag = "Player";
        p.layer = e->layers.NameToLayer("Player");
        playerBody = &p.AddComponent<Rigidbody2D>();
        playerBody->SetGravityScale(0);
        playerBody->SetFixedRotation(true);
        Box(p, 0.8f, false);
        player = &p.AddComponent<PlayerController>();
        player->maxHealth = 1000;
        Simulation::GetModel<Platformer::Model::PlatformerModel>()->player = player;

        path = &s.CreateGameObject("Path").AddComponent<PatrolPath>();
        path->startPosition = {-10, 0};
        path->endPosition = {10, 0};

        // The level's hit effect: a plain object, so it goes after 0.3 s.
        spark = &s.CreateGameObject("Spark");
        spark->transform().localPosition = {100, 100, 0};
        Simulation::GetModel<Platformer::Model::EnemyModel>()->hitEffect = spark;
        PlacePlayer(50);
        e->Frame(FRAME);
    }

    static void Box(GameObject& go, float width, bool trigger) {
        auto& box = go.AddComponent<BoxCollider2D>();
        box.size = {width, 1.6f};
        box.offset = {0, 0.8f};
        box.isTrigger = trigger;
    }

    /// A skeleton of `kind` at x, woken after `configure` has set its editor fields.
    template <class Configure>
    SkeletonControllerPatrol& Spawn(Kind kind, float x, Configure configure) {
        GameObject& go = e->activeScene().CreateGameObject(Name(kind));
        go.SetActive(false);
        go.tag = "Enemy";
        go.layer = e->layers.NameToLayer("Enemy");
        go.transform().localPosition = {x, 0, 0};
        auto& body = go.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0);
        body.SetFixedRotation(true);
        Box(go, 0.8f, false);
        // As in the prefabs: the contact trigger is a child off the enemy layer, reporting through the body.
        GameObject& contact = e->activeScene().CreateGameObject("Contact", &go.transform());
        contact.layer = e->layers.NameToLayer("Trigger");
        Box(contact, 1.2f, true);
        go.AddComponent<SpriteRenderer>();
        go.AddComponent<AudioSource>();
        e->Instantiate(e->assets.Prefab("EnemyHealthBar"), &go.transform());
        SkeletonControllerPatrol* skeleton = nullptr;
        switch (kind) {
            case Kind::MELEE: skeleton = &go.AddComponent<SkeletonControllerMelee>(); break;
            case Kind::STATIC: skeleton = &go.AddComponent<SkeletonControllerStatic>(); break;
            case Kind::SPIDER: skeleton = &go.AddComponent<SpiderController>(); break;
        }
        skeleton->path = path;
        skeleton->mustPatrol = true;
        configure(*skeleton);
        go.SetActive(true);
        return *skeleton;
    }
    SkeletonControllerPatrol& Spawn(Kind kind, float x) {
        return Spawn(kind, x, [](SkeletonControllerPatrol&) {});
    }

    void PlacePlayer(float x, float y = 0) { playerBody->SetPosition({x, y}); }
    void Advance(float seconds) { e->RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    int Lost() const { return 1000 - player->CurrentHealth(); }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto* t : e->activeScene().FindObjectsOfType<Transform>())
            if (t->gameObject().name() == name) ++n;
        return n;
    }
    /// The controller the art gives the foot skeletons, reduced to its parameters.
    static std::shared_ptr<AnimatorController> Parameters(Engine& e) {
        return AnimatorController::Parse(e, "Params", Json::parse(R"({
          "parameters": [{"name": "run", "type": "bool"}, {"name": "playerIsNear", "type": "bool"},
                         {"name": "dying", "type": "bool"}, {"name": "chasing", "type": "bool"},
                         {"name": "hurt", "type": "trigger"}],
          "clips": {"idle": {"frames": ["knight/idle_0"], "frameRate": 1}},
          "states": [{"name": "Idle", "clip": "idle"}]})"), "anim/Params.json");
    }
};

}  // namespace

// Noticed: closer than 4, the feet within 0.5 of the player's height (inclusive), and the player not
// beyond the segment's ends by more than the kind's margin (attackRange for the melee skeleton, none
// for the guard). Spiders never notice.
TEST(PatrolSkeleton, NoticesThePlayerCloseByAtItsHeightAndInsideItsSegment) {
    struct Case {
        Kind kind;
        float skeletonX, pathHalf, playerX, playerY;
        bool noticed;
    };
    const Case cases[] = {
        {Kind::MELEE, 0, 10, 4.0f, 0, false},   {Kind::MELEE, 0, 10, 3.99f, 0, true},
        {Kind::MELEE, 0, 10, -3.99f, 0, true},  {Kind::MELEE, 0, 10, 1, 0.5f, true},
        {Kind::MELEE, 0, 10, 1, -0.5f, true},   {Kind::MELEE, 0, 10, 1, 0.51f, false},
        {Kind::MELEE, 0, 10, 1, -0.51f, false}, {Kind::STATIC, 0, 10, 3.9f, 0.5f, true},
        {Kind::STATIC, 0, 10, 1, 0.51f, false},
        // Segment ends at ±2: the melee skeleton's margin is its reach, the guard's is nothing.
        {Kind::MELEE, 1.1f, 2, 2.1f, 0, true},  {Kind::STATIC, 1.1f, 2, 2.1f, 0, false},
        {Kind::MELEE, 0, 2, 3.25f, 0, true},    {Kind::MELEE, 0, 2, 3.3f, 0, false},
        {Kind::MELEE, 0, 2, -3.3f, 0, false},   {Kind::STATIC, 0, 2, 2.0f, 0, true},
        {Kind::STATIC, 0, 2, -2.01f, 0, false}, {Kind::SPIDER, 0, 10, 1, 0, false},
    };
    for (const Case& c : cases) {
        Arena w;
        w.path->startPosition = {-c.pathHalf, 0};
        w.path->endPosition = {c.pathHalf, 0};
        w.PlacePlayer(c.playerX, c.playerY);
        SkeletonControllerPatrol& s = w.Spawn(c.kind, c.skeletonX);
        w.Advance(0.05f);
        const std::string where = std::string(Name(c.kind)) + " at " + std::to_string(c.skeletonX) + ", player at " +
                                  std::to_string(c.playerX) + "," + std::to_string(c.playerY);
        EXPECT_EQ(s._playerDetected, c.noticed) << where;
        // Within reach a noticed player is swung at at once.
        const bool inReach = std::hypot(c.playerX - c.skeletonX, c.playerY) < s.attackRange;
        EXPECT_EQ(s.isAttacking, c.noticed && inReach) << where;
    }
}

// The skeleton turns to a noticed player more than 0.5 to the side it does not face, never within 0.5.
TEST(PatrolSkeleton, TurnsToThePlayerOutsideADeadZone) {
    Arena w;
    // The bodies overlap here; keep them from pushing each other.
    Physics2D::Of(*w.player).IgnoreLayerCollision(w.e->layers.NameToLayer("Player"), w.e->layers.NameToLayer("Enemy"));
    w.PlacePlayer(-0.4f);
    SkeletonControllerPatrol& s = w.Spawn(Kind::MELEE, 0);
    auto* sprite = s.gameObject().GetComponent<SpriteRenderer>();
    struct Step {
        float playerX;
        bool mirrored;
    };
    for (const Step step : {Step{-0.4f, false}, Step{-0.6f, true}, Step{0.4f, true}, Step{-2, true}, Step{0.6f, false}}) {
        w.PlacePlayer(step.playerX);
        w.Advance(0.1f);
        EXPECT_EQ(sprite->flipX, step.mirrored) << "player at " << step.playerX;
        EXPECT_EQ(s._walkSide == SkeletonControllerPatrol::WalkSide::LEFT, step.mirrored) << "player at " << step.playerX;
    }
}

// Velocity is walkSpeed × modifier × step length: 90 walks at 1.8 units/s, and the melee skeleton runs
// at twice that after a noticed player who is out of reach; the others never run.
TEST(PatrolSkeleton, WalksBetweenTheEndsAndOnlyTheMeleeSkeletonRuns) {
    for (Kind kind : {Kind::MELEE, Kind::STATIC, Kind::SPIDER}) {
        Arena w;
        w.path->startPosition = {-1, 0};
        w.path->endPosition = {1, 0};
        SkeletonControllerPatrol& s = w.Spawn(kind, 0, [](SkeletonControllerPatrol& k) { k.walkSpeed = 90; });
        auto* body = s.gameObject().GetComponent<Rigidbody2D>();
        w.Advance(0.1f);
        EXPECT_NEAR(body->velocity().x, 1.8f, 1e-4f) << Name(kind);
        float lo = 0, hi = 0;
        for (int i = 0; i < 240; ++i) {
            w.e->Frame(FRAME);
            lo = std::min(lo, body->position().x);
            hi = std::max(hi, body->position().x);
        }
        EXPECT_NEAR(lo, -1, 0.1f) << Name(kind) << " turns just past the start";
        EXPECT_NEAR(hi, 1, 0.1f) << Name(kind) << " turns just past the end";

        // A player 3 ahead: noticed but out of reach.
        w.path->startPosition = {-10, 0};
        w.path->endPosition = {10, 0};
        w.PlacePlayer(body->position().x + (body->velocity().x > 0 ? 3.0f : -3.0f));
        w.Advance(0.1f);
        EXPECT_NEAR(std::fabs(body->velocity().x), kind == Kind::MELEE ? 3.6f : 1.8f, 1e-4f) << Name(kind);
    }
}

// The swing is resolved when the attack animation ends: damage and the hit effect if the player is
// still within reach, neither if it stepped away meanwhile. The guard never shows the effect. The
// player stands 1.1 away: in reach, just clear of the trigger.
TEST(PatrolSkeleton, TheSwingLandsAtItsEndOnlyWithinReach) {
    struct Case {
        Kind kind;
        float playerAtEnd;
        int lost, sparks;
    };
    for (const Case c : {Case{Kind::MELEE, 1.1f, 12, 1}, Case{Kind::MELEE, 1.3f, 0, 0}, Case{Kind::STATIC, 1.1f, 12, 0},
                         Case{Kind::STATIC, 1.3f, 0, 0}}) {
        Arena w;
        w.PlacePlayer(1.1f);
        SkeletonControllerPatrol& s = w.Spawn(c.kind, 0, [](SkeletonControllerPatrol& k) { k.damage = 12; });
        w.Advance(0.05f);
        ASSERT_TRUE(s.isAttacking) << Name(c.kind);
        EXPECT_EQ(w.e->log.Contains("true"), c.kind == Kind::STATIC) << "the guard logs each swing's start";
        w.PlacePlayer(c.playerAtEnd);
        w.Advance(0.05f);
        EXPECT_EQ(w.Lost(), 0) << "nothing lands before the animation ends";
        s.AttackFinished();
        EXPECT_EQ(w.Lost(), c.lost) << Name(c.kind) << " player at " << c.playerAtEnd;
        EXPECT_EQ(w.Count("Spark") - 1, c.sparks) << Name(c.kind) << " player at " << c.playerAtEnd;
        EXPECT_FALSE(s.isAttacking);
        EXPECT_TRUE(w.e->log.Contains("skeleton attack finished"));
        EXPECT_EQ(w.e->log.Lines().back().text, "false");
        w.Advance(0.35f);
        EXPECT_EQ(w.Count("Spark"), 1) << "an effect without particles goes after 0.3 s";
        EXPECT_EQ(s.isAttacking, c.playerAtEnd < s.attackRange) << "the next swing starts at once while in reach";
    }
}

// A hit effect with particles plays them and stays as long as they last.
TEST(PatrolSkeleton, AParticleHitEffectLivesItsDuration) {
    Arena w;
    auto& particles = w.spark->AddComponent<ParticleSystem>();
    particles.duration = 0.6f;
    w.PlacePlayer(1.1f);
    SkeletonControllerPatrol& s = w.Spawn(Kind::MELEE, 0);
    w.Advance(0.05f);
    s.AttackFinished();
    ASSERT_EQ(w.Count("Spark"), 2);
    Transform* burst = nullptr;
    for (auto* p : w.e->activeScene().FindObjectsOfType<ParticleSystem>())
        if (&p->gameObject() != w.spark) burst = &p->transform();
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(burst->position().x, 1.1f, 0.1f + 1e-4f);
    EXPECT_NEAR(burst->position().y, 0.0f, 0.2f + 1e-4f);
    EXPECT_TRUE(burst->gameObject().GetComponent<ParticleSystem>()->isPlaying());
    w.Advance(0.5f);
    EXPECT_EQ(w.Count("Spark"), 2);
    w.Advance(0.2f);
    EXPECT_EQ(w.Count("Spark"), 1);
}

// Touching the trigger hurts every physics step; the player's 0.5 s invulnerable interval sets the
// rate. A standing skeleton (mustPatrol off) still hurts, but neither moves nor notices nor swings.
TEST(PatrolSkeleton, TouchHurtsOncePerInvulnerableIntervalAlsoStanding) {
    for (Kind kind : {Kind::MELEE, Kind::STATIC, Kind::SPIDER}) {
        Arena w;
        GameObject& crate = w.e->activeScene().CreateGameObject("Crate");
        crate.transform().localPosition = {-0.9f, 0, 0};
        crate.AddComponent<Rigidbody2D>().SetGravityScale(0);
        Arena::Box(crate, 0.8f, false);
        w.PlacePlayer(0.9f);
        SkeletonControllerPatrol& s = w.Spawn(kind, 0, [](SkeletonControllerPatrol& k) {
            k.mustPatrol = false;
            k.walkSpeed = 90;
            k.collisionDamage = 7;
        });
        w.Advance(1.2f);
        EXPECT_EQ(w.Lost(), 21) << Name(kind) << ": hits at the first touch, 0.5 s and 1 s later";
        EXPECT_NEAR(s.transform().position().x, 0, 1e-4f) << Name(kind) << " stands";
        EXPECT_FALSE(s._playerDetected || s.isAttacking) << Name(kind);
        w.PlacePlayer(5);
        w.Advance(0.6f);
        EXPECT_EQ(w.Lost(), 21) << Name(kind) << ": out of touch, no more";
    }
}

// Each hit: bar shown and set, the log line, and a floating number from the template for the hit
// (critical or not). No normal template means no numbers at all; the guard never shows any.
TEST(PatrolSkeleton, HitsShowTheBarLogAndTheRightNumber) {
    struct Case {
        Kind kind;
        bool normal, critical, crit;
        const char* shown;  // the template whose clone shows, or null
    };
    const Case cases[] = {
        {Kind::MELEE, true, true, false, "DamageText"},  {Kind::MELEE, true, true, true, "CriticalDamageText"},
        {Kind::MELEE, false, true, true, nullptr},       {Kind::MELEE, true, false, true, nullptr},
        {Kind::SPIDER, true, true, true, "CriticalDamageText"}, {Kind::STATIC, true, true, false, nullptr},
        {Kind::STATIC, true, true, true, nullptr},
    };
    for (const Case& c : cases) {
        Arena w;
        SkeletonControllerPatrol& s = w.Spawn(c.kind, 0, [&](SkeletonControllerPatrol& k) {
            k.maxHealth = 60;
            if (c.normal) k.damageFloatingText = w.e->assets.Prefab("DamageText");
            if (c.critical) k.damageCriticalFloatingText = w.e->assets.Prefab("CriticalDamageText");
        });
        w.e->Frame(FRAME);
        auto* bar = s.gameObject().GetComponentInChildren<HealthBar>();
        ASSERT_FALSE(bar->isShown()) << "hidden until the first hit";
        s.TakeDamage(16, c.crit);
        const std::string what = std::string(Name(c.kind)) + (c.crit ? " crit" : " normal") + (c.normal ? "" : " no template");
        EXPECT_TRUE(bar->isShown()) << what;
        EXPECT_FLOAT_EQ(bar->slider->value, 44) << what;
        EXPECT_EQ(w.e->log.Lines().back().text, "skeleton: 44") << what;
        const auto numbers = w.e->activeScene().FindObjectsOfType<FloatingText>();
        ASSERT_EQ(numbers.size(), c.shown ? 1u : 0u) << what;
        if (c.shown) {
            EXPECT_EQ(numbers[0]->gameObject().name(), c.shown) << what;
            EXPECT_EQ(numbers[0]->gameObject().GetComponentInChildren<TextMesh>()->text, "16") << what;
        }
    }
}

// Health exactly 0 kills; health may go below 0.
TEST(PatrolSkeleton, HealthAtZeroOrBelowKills) {
    struct Case {
        int first, second;
        bool alive;
        int health;
    };
    for (const Case c : {Case{60, 0, false, 0}, Case{59, 0, true, 1}, Case{59, 5, false, -4}}) {
        Arena w;
        SkeletonControllerPatrol& s = w.Spawn(Kind::MELEE, 0, [](SkeletonControllerPatrol& k) { k.maxHealth = 60; });
        w.e->Frame(FRAME);
        s.TakeDamage(c.first, false);
        if (c.second) s.TakeDamage(c.second, false);
        EXPECT_EQ(s.isAlive, c.alive) << c.first << "+" << c.second;
        EXPECT_EQ(s.currentHealth, c.health) << c.first << "+" << c.second;
        EXPECT_EQ(w.e->log.Lines().back().text, "skeleton: " + std::to_string(c.health));
        EXPECT_EQ(s.gameObject().GetComponent<Rigidbody2D>()->simulated(), c.alive);
    }
}

// At death the body leaves the physics world at once (no touch, no strike finds it), the loot drops
// once, "dying" is set, and the object goes 2 s later. Later hits change nothing.
TEST(PatrolSkeleton, DeathDropsTheLootOnceAndRemovesTheBodyTwoSecondsLater) {
    for (Kind kind : {Kind::MELEE, Kind::STATIC, Kind::SPIDER}) {
        Arena w;
        GameObject& bone = w.e->activeScene().CreateGameObject("Bone");
        bone.transform().localPosition = {100, 100, 0};
        w.PlacePlayer(0.9f);
        SkeletonControllerPatrol& s = w.Spawn(kind, 0, [&](SkeletonControllerPatrol& k) {
            k.maxHealth = 30;
            k.gameObject().AddComponent<Animator>().SetController(Arena::Parameters(*w.e));
            auto& loot = k.gameObject().AddComponent<LootBoxSystem>();
            loot.itemToSpawn.push_back(ItemToSpawn{&bone, 100, 3});
        });
        Ref<GameObject> body = s.gameObject();
        w.Advance(0.1f);
        const int touched = w.Lost();
        s.TakeDamage(30, false);
        EXPECT_EQ(w.Count("Bone") - 1, 3) << Name(kind) << ": the loot drops at once";
        EXPECT_TRUE(s.gameObject().GetComponent<Animator>()->GetBool(SkeletonAnim::Params::dying));
        w.e->Frame(FRAME);
        EXPECT_TRUE(Physics2D::Of(s).OverlapCircleAll({0, 0.8f}, 0.5f, 1 << w.e->layers.NameToLayer("Enemy")).empty())
            << Name(kind) << ": the sword's circle finds nothing";
        const size_t lines = w.e->log.Lines().size();
        s.TakeDamage(30, false);
        EXPECT_EQ(w.e->log.Lines().size(), lines) << "a dead skeleton takes no more hits";
        w.Advance(1.8f);
        EXPECT_EQ(w.Lost(), touched) << Name(kind) << ": a dead skeleton does not hurt";
        EXPECT_TRUE(body) << Name(kind) << " still there just before 2 s";
        w.Advance(0.2f);
        EXPECT_FALSE(body) << Name(kind) << " gone 2 s after death";
        EXPECT_EQ(w.Count("Bone") - 1, 3) << Name(kind) << ": dropped once";
    }
}

// The guard's hurt sound is its source's own clip, restarted at each hit and cut at death, where
// only the death clip plays.
TEST(PatrolSkeleton, TheGuardsHurtClipFallsSilentAtDeath) {
    Arena w;
    auto tone = AudioClip::FromBytes("tone", testing_support::SineWav(1.0f));
    SkeletonControllerPatrol& s = w.Spawn(Kind::STATIC, 0, [&](SkeletonControllerPatrol& k) {
        k.maxHealth = 30;
        k.gameObject().GetComponent<AudioSource>()->clip = tone;
    });
    auto* source = s.gameObject().GetComponent<AudioSource>();
    w.e->Frame(FRAME);
    s.TakeDamage(10, false);
    EXPECT_TRUE(source->isPlaying());
    s.TakeDamage(20, false);
    EXPECT_FALSE(source->isPlaying());
}
