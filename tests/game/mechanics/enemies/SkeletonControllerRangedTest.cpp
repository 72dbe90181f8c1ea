#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Slider.h"
#include "game/core/Simulation.h"
#include "game/mechanics/enemies/Projectille.h"
#include "game/mechanics/enemies/RangedSkeletonAnim.h"
#include "game/mechanics/enemies/SkeletonControllerArcher.h"
#include "game/mechanics/enemies/SkeletonControllerPatrol.h"
#include "game/mechanics/enemies/SkeletonControllerMage.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/mechanics/world/LootBoxSystem.h"
#include "game/model/PlatformerModel.h"
#include "game/ui/FloatingText.h"
#include "game/ui/HealthBar.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Core::Simulation;
using Platformer::Mechanics::PlayerController;
using Platformer::Mechanics::SkeletonControllerArcher;
using Platformer::Mechanics::SkeletonControllerMage;
using Platformer::Mechanics::SkeletonControllerRanged;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

enum class Kind { ARCHER, MAGE };
struct KindCase {
    Kind kind;
    const char* shotLine;
};
constexpr KindCase KINDS[] = {{Kind::ARCHER, "shoot arrow"}, {Kind::MAGE, "shoot fireball"}};

// The attack clip ends with the shot 0.6 s after the pulse, as the shipped ones do.
constexpr const char* CONTROLLER = R"({
  "parameters": [{"name": "run", "type": "bool"}, {"name": "attack", "type": "bool"},
                 {"name": "dying", "type": "bool"}, {"name": "hurt", "type": "trigger"}],
  "clips": {
    "idle": {"frames": ["skeleton/idle"], "frameRate": 1},
    "attack": {"frames": ["skeleton/a0", "skeleton/a1", "skeleton/a2", "skeleton/a3", "skeleton/a4", "skeleton/a5"],
               "frameRate": 10, "loop": false, "events": [{"frame": 6, "function": "AttackFinished"}]}
  },
  "states": [
    {"name": "Idle", "clip": "idle", "transitions": [{"to": "Attack", "conditions": [{"parameter": "attack", "mode": "If"}]}]},
    {"name": "Attack", "clip": "attack", "loop": false, "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}
  ]
})";
constexpr float ATTACK_CLIP = 0.6f;

struct Options {
    Kind kind = Kind::ARCHER;
    Vector2 player{3, 0};
    bool mirrored = false;
    bool mustPatrol = true;
};

// A ranged skeleton at the origin with a missile template, and a player somewhere near it.
struct Archery {
    std::unique_ptr<Engine> e = MakeTestEngine();
    Scene templates{*e, "Templates", Scene::Kind::TEMPLATES};
    PlayerController* player = nullptr;
    SkeletonControllerRanged* skeleton = nullptr;
    Animator* animator = nullptr;
    BoxCollider2D* solid = nullptr;

    explicit Archery(Options o = {}) {
        GameObject& arrow = templates.CreateGameObject("Arrow");
        arrow.AddComponent<SpriteRenderer>();
        auto& missile = arrow.AddComponent<Projectille>();
        missile.playerLayer = 1 << e->layers.NameToLayer("Player");
        missile.levelLayer = 1 << e->layers.NameToLayer("Ground");

        GameObject& p = e->activeScene().CreateGameObject("Player");
        p.tag = "Player";
        p.layer = e->layers.NameToLayer("Player");
        p.transform().SetPosition(Vector3(o.player.x, o.player.y, 0));
        p.AddComponent<Rigidbody2D>().SetGravityScale(0);
        p.AddComponent<BoxCollider2D>().size = {0.5f, 1};
        player = &p.AddComponent<PlayerController>();
        player->maxHealth = 1000;
        Simulation::GetModel<Platformer::Model::PlatformerModel>()->player = player;

        GameObject& s = e->activeScene().CreateGameObject("Skeleton");
        s.SetActive(false);  // woken once every part and field is in place, as a loaded level does
        s.layer = e->layers.NameToLayer("Enemy");
        s.AddComponent<SpriteRenderer>().flipX = o.mirrored;
        animator = &s.AddComponent<Animator>();
        animator->SetController(AnimatorController::Parse(*e, "Skeleton", Json::parse(CONTROLLER), "anim/Skeleton.json"));
        s.AddComponent<AudioSource>();
        s.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::KINEMATIC);
        solid = &s.AddComponent<BoxCollider2D>();
        solid->size = {0.8f, 1.8f};
        solid->offset = {0, 0.9f};
        auto& trigger = s.AddComponent<BoxCollider2D>();
        trigger.isTrigger = true;
        trigger.size = {1.4f, 1.8f};
        trigger.offset = {0, 0.9f};
        if (o.kind == Kind::ARCHER)
            skeleton = &s.AddComponent<SkeletonControllerArcher>();
        else
            skeleton = &s.AddComponent<SkeletonControllerMage>();
        skeleton->mustPatrol = o.mustPatrol;
        skeleton->projectille = arrow;
        s.SetActive(true);
        e->Frame(FRAME);
    }

    void Advance(float seconds) { e->RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    std::vector<Projectille*> Missiles() const { return e->activeScene().FindObjectsOfType<Projectille>(); }
    bool Pulse() const { return animator->GetBool("attack"); }
    int Shots(const char* line) const {
        int n = 0;
        for (const auto& l : e->log.Lines()) n += l.text == line;
        return n;
    }
};

}  // namespace

// Anywhere within detectionDistance counts, its edge included: above, below and behind as well.
// The shot leaves 1 unit in front of the side the sprite faces, whatever side the player is on.
TEST(RangedSkeleton, ShootsTowardsItsFacingWheneverThePlayerIsInsideTheCircle) {
    struct Case {
        float dx, dy;
        bool mirrored, seen;
    };
    const Case cases[] = {
        {6, 0, false, true},     {0, 6, false, true},   {0, -6, true, true},  {-6, 0, false, true},
        {6.01f, 0, false, false}, {4.3f, 4.3f, true, false},
    };
    for (const KindCase& k : KINDS)
        for (const Case& c : cases) {
            Archery w({k.kind, {c.dx, c.dy}, c.mirrored});
            const std::string label = std::string(k.shotLine) + " at " + std::to_string(c.dx) + "," + std::to_string(c.dy);
            // Frame by frame, to see the missile where it leaves, before its first step.
            for (int frame = 0; frame < 60 && w.Missiles().empty(); ++frame) w.e->Frame(FRAME);
            const auto missiles = w.Missiles();
            if (!c.seen) {
                EXPECT_TRUE(missiles.empty()) << label;
                EXPECT_TRUE(w.skeleton->canAttack) << label;
                continue;
            }
            EXPECT_EQ(w.Shots(k.shotLine), 1) << label;
            EXPECT_TRUE(w.e->log.Contains("skeleton attack finished")) << label;
            ASSERT_EQ(missiles.size(), 1u) << label;
            const Vector3 at = missiles[0]->transform().position();
            EXPECT_FLOAT_EQ(at.x, c.mirrored ? -1 : 1) << label;
            EXPECT_FLOAT_EQ(at.y, 0) << label;
            EXPECT_EQ(missiles[0]->flipped, c.mirrored) << label;
            EXPECT_FALSE(missiles[0]->castByPlayer) << label;
        }
}

TEST(RangedSkeleton, APlayerBehindIsShotAtAndMissed) {
    Archery w({Kind::ARCHER, {-4, 0}});
    w.Advance(ATTACK_CLIP + 0.05f);
    ASSERT_EQ(w.Missiles().size(), 1u);
    w.Advance(1);
    EXPECT_GT(w.Missiles()[0]->transform().position().x, 4) << "it flies away from the player";
    EXPECT_EQ(w.player->CurrentHealth(), 1000);
}

TEST(RangedSkeleton, TheMissileCarriesTheShotHeight) {
    Archery w({Kind::MAGE, {3, 0}, true});
    w.skeleton->shotHeight = 0.9f;
    w.Advance(ATTACK_CLIP + 0.05f);
    ASSERT_EQ(w.Missiles().size(), 1u);
    EXPECT_FLOAT_EQ(w.Missiles()[0]->transform().position().y, 0.9f);
}

// "attack" is up for exactly one frame; the shot follows at the end of the clip even when the
// player has left the circle meanwhile.
TEST(RangedSkeleton, OneFramePulseAndAShotThatLeavingDoesNotCancel) {
    Archery w;
    int pulses = w.Pulse() ? 1 : 0;
    EXPECT_TRUE(w.skeleton->isAttacking);
    EXPECT_FALSE(w.skeleton->canAttack);
    w.player->transform().SetPosition(Vector3(30, 0, 0));
    for (int frame = 0; frame < 30; ++frame) {
        w.e->Frame(FRAME);
        pulses += w.Pulse();
    }
    EXPECT_EQ(pulses, 1);
    w.Advance(ATTACK_CLIP);
    EXPECT_EQ(w.Shots("shoot arrow"), 1);
    EXPECT_EQ(w.Missiles().size(), 1u);
    EXPECT_FALSE(w.skeleton->isAttacking);
    w.Advance(1.1f);
    EXPECT_TRUE(w.skeleton->canAttack) << "ready again, waiting";
    EXPECT_EQ(w.Shots("shoot arrow"), 1) << "nobody in the circle";
}

// A player who stays in the circle gets the next pulse in the first frame after the 1 s reload.
TEST(RangedSkeleton, ReloadsForOneSecondAfterEachShot) {
    Archery w({Kind::MAGE, {-5, 3}});
    std::vector<float> pulses, shots;
    int seenShots = 0;
    for (int frame = 0; frame < 300; ++frame) {
        if (w.Pulse()) pulses.push_back(w.e->time.time());
        if (const int n = w.Shots("shoot fireball"); n > seenShots) {
            seenShots = n;
            shots.push_back(w.e->time.time());
        }
        w.e->Frame(FRAME);
    }
    ASSERT_GE(shots.size(), 2u);
    ASSERT_GE(pulses.size(), shots.size());
    for (size_t i = 0; i + 1 < pulses.size() && i < shots.size(); ++i) {
        EXPECT_NEAR(shots[i] - pulses[i], ATTACK_CLIP, 2 * FRAME) << "shot " << i;
        EXPECT_GE(pulses[i + 1] - shots[i], 1.0f - 1e-3f) << "no pulse within the reload";
        EXPECT_LE(pulses[i + 1] - shots[i], 1.0f + 1.5f * FRAME) << "the first frame after it";
    }
}

// An inactive skeleton never looks for the player, but its trigger hurts on every physics step,
// so the player's invulnerable interval alone sets the rate.
TEST(RangedSkeleton, InactiveNeverShootsButHurtsOnContact) {
    Archery w({Kind::ARCHER, {0.6f, 0.9f}, false, false});
    w.Advance(1.2f);
    EXPECT_TRUE(w.Missiles().empty());
    EXPECT_EQ(w.Shots("shoot arrow"), 0);
    EXPECT_TRUE(w.skeleton->canAttack);
    EXPECT_FALSE(w.animator->GetBool("run"));
    EXPECT_EQ(w.player->CurrentHealth(), 1000 - 30) << "hits at about 0, 0.5 and 1 s";
    w.player->transform().SetPosition(Vector3(3, 0.9f, 0));
    w.Advance(1);
    EXPECT_EQ(w.player->CurrentHealth(), 1000 - 30) << "out of the trigger, but within sight";
}

TEST(RangedSkeleton, HitsShowTheirNumberCriticalOnesFromTheCriticalTemplate) {
    Archery w({Kind::ARCHER, {20, 0}});
    auto text = [&](const char* name) -> GameObject& {
        GameObject& go = w.templates.CreateGameObject(name);
        go.AddComponent<TextMesh>();
        go.AddComponent<FloatingText>();
        return go;
    };
    w.skeleton->damageFloatingText = text("Normal");
    w.skeleton->damageCriticalFloatingText = text("Critical");
    EXPECT_EQ(w.skeleton->bounds, w.solid->bounds()) << "the box of its first collider";

    w.skeleton->TakeDamage(30, true);
    w.skeleton->TakeDamage(20, false);
    std::vector<std::string> shown;
    for (TextMesh* t : w.e->activeScene().FindObjectsOfType<TextMesh>()) shown.push_back(t->gameObject().name() + " " + t->text);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"Critical 30", "Normal 20"}));
    EXPECT_TRUE(w.e->log.Contains("skeleton: 70"));
    EXPECT_TRUE(w.e->log.Contains("skeleton: 50"));
    EXPECT_TRUE(w.animator->GetBool("hurt")) << "a hit it survives";
    EXPECT_TRUE(w.skeleton->isAlive);
}

// Death: out of the physics world, whatever the source played is silenced before the death clip,
// the loot drops once even when a second blow lands, no more shots, gone 2 s later.
TEST(RangedSkeleton, DeathStopsTheAudioSourceDropsLootOnceAndRemovesTheSkeleton) {
    Archery w({Kind::MAGE, {20, 0}});
    auto& sound = dynamic_cast<NullAudioBackend&>(w.e->GetModule<Audio>()->backend());
    AudioClipPtr clip = w.e->GetModule<Audio>()->Clip("chime");
    auto* source = w.skeleton->gameObject().GetComponent<AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->Play();
    w.skeleton->hurthAudio = clip;
    w.skeleton->deathAudio = clip;
    GameObject& coin = w.templates.CreateGameObject("Coin");
    auto& loot = w.skeleton->gameObject().AddComponent<LootBoxSystem>();
    loot.itemToSpawn.push_back({.item = coin, .spawnRate = 100});
    w.e->Frame(FRAME);
    ASSERT_TRUE(source->isPlaying());
    const std::vector<int> before = sound.Voices();

    w.skeleton->TakeDamage(100, false);
    EXPECT_FALSE(w.skeleton->isAlive);
    EXPECT_FALSE(source->isPlaying()) << "the looping clip stopped";
    const std::vector<int> after = sound.Voices();
    ASSERT_EQ(after.size(), 1u) << "the death clip alone: the hurt clip was cut as well";
    EXPECT_TRUE(std::find(before.begin(), before.end(), after[0]) == before.end());
    EXPECT_FALSE(w.skeleton->gameObject().GetComponent<Rigidbody2D>()->simulated());
    EXPECT_TRUE(w.animator->GetBool("dying"));
    EXPECT_FALSE(w.animator->GetBool("hurt")) << "the killing blow plays no hurt animation";

    w.skeleton->TakeDamage(10, false);
    EXPECT_TRUE(w.e->log.Contains("skeleton: -10"));
    Ref<GameObject> body = w.skeleton->gameObject();
    w.player->transform().SetPosition(Vector3(2, 0, 0));
    w.Advance(1.9f);
    ASSERT_TRUE(body);
    EXPECT_TRUE(w.Missiles().empty()) << "the dead do not shoot";
    const auto roots = w.e->activeScene().rootObjects();
    EXPECT_EQ(std::count_if(roots.begin(), roots.end(), [](GameObject* g) { return g->name() == "Coin"; }), 1);
    w.Advance(0.2f);
    EXPECT_FALSE(body) << "removed 2 s after death";
}

// The shipped archer in the Sandbox, through its own animation: the clip's end event shoots an
// arrow at the knight's chest, which costs it the arrow's damage; the mage further on stays quiet.
TEST(RangedSkeleton, TheSandboxArcherShootsTheKnightThroughItsOwnAnimation) {
    auto e = MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Sandbox"));
    // The Sandbox's walking enemies would join in; only the two that shoot take part here.
    for (auto* walker : e->activeScene().FindObjectsOfType<Platformer::Mechanics::SkeletonControllerPatrol>())
        walker->gameObject().SetActive(false);
    e->RunFrames(30, FRAME);
    auto* player = e->FindWithTag("Player")->GetComponent<PlayerController>();
    auto* archer = e->Find("ArcherSkeleton")->GetComponent<SkeletonControllerArcher>();
    const Vector3 stand = archer->transform().position();
    EXPECT_NEAR(stand.y, 4, 0.05f) << "standing on the ground";
    player->gameObject().GetComponent<Rigidbody2D>()->SetPosition({stand.x - 5, 4});
    e->RunFrames(90, FRAME);  // the clip's 0.6 s, then 0.7 s of flight

    EXPECT_EQ(e->log.WarningCount(), 0);
    EXPECT_TRUE(e->log.Contains("shoot arrow"));
    EXPECT_FALSE(e->log.Contains("shoot fireball"));
    EXPECT_EQ(player->CurrentHealth(), 90);
    // Touching it hurts through the contact trigger on its child (with the bow put down, so no arrow
    // can be what hurts), once the last hit's interval and the arrows in flight are over.
    archer->mustPatrol = false;
    e->RunFrames(90, FRAME);
    const int beforeContact = player->CurrentHealth();
    player->gameObject().GetComponent<Rigidbody2D>()->SetPosition({stand.x - 0.3f, 4});
    e->RunFrames(6, FRAME);
    EXPECT_EQ(player->CurrentHealth(), beforeContact - archer->collisionDamage);
    archer->TakeDamage(30, true);
    auto* bar = archer->gameObject().GetComponentInChildren<HealthBar>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isShown());
    EXPECT_FLOAT_EQ(bar->gameObject().GetComponent<Slider>()->value, static_cast<float>(archer->maxHealth - 30));
}

// The animator only warns about a missing parameter, so a rename in either controller would leave
// the pulse or the death silently unset.
TEST(RangedSkeleton, ItsAnimatorNamesAreInBothControllers) {
    namespace A = Platformer::Mechanics::RangedSkeletonAnim;
    auto e = MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    struct Parameter {
        std::string_view name;
        AnimatorParameterType type;
    };
    for (std::string_view controller : {A::ArcherController, A::MageController}) {
        auto asset = AnimatorController::Load(*e, std::string(controller));
        for (Parameter p : {Parameter{A::Params::run, AnimatorParameterType::BOOL}, Parameter{A::Params::attack, AnimatorParameterType::BOOL},
                            Parameter{A::Params::dying, AnimatorParameterType::BOOL},
                            Parameter{A::Params::hurt, AnimatorParameterType::TRIGGER}}) {
            const int index = asset->FindParameter(p.name);
            ASSERT_GE(index, 0) << controller << " has no " << p.name;
            EXPECT_EQ(asset->parameters[index].type, p.type) << controller << "." << p.name;
        }
    }
}
