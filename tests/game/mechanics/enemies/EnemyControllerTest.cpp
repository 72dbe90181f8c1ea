/*
 * Exercises patrol paths, hit points, contacts between player and creature, deaths and the dust
 * they raise, mostly in a small world built in code. Game events are scheduled on the static
 * Simulation and run at its next Tick, so a test has to tick, directly or through Meadow's Advance
 * or Touch, before it looks at results. Touch schedules the contact event itself to control the
 * height exactly, while one test lets the physics produce the contacts. Listeners on the static
 * OnExecute lists are shared by all tests, so each one is removed again by its key.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "game/core/gameplay/EnemyEvents.h"
#include "game/mechanics/enemies/AnimationController.h"
#include "game/mechanics/enemies/EnemyController.h"
#include "game/mechanics/enemies/Health.h"
#include "game/mechanics/enemies/PatrolPath.h"
#include "game/mechanics/player/CharacterController2D.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/view/EmitParticlesOnLand.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace Platformer::Mechanics;
using Platformer::Core::Simulation;
using Platformer::Gameplay::EnemyDeath;
using Platformer::Gameplay::HealthIsZero;
using Platformer::Gameplay::PlayerEnemyCollision;
using testing_support::FRAME;

namespace {

constexpr int PLAYER = 3, ENEMY = 6, GROUND = 7;
// The creature's half height plus the gap that the kinematic mover keeps from surfaces: it rests
// just above the ground and not on it.
constexpr float REST_Y = 0.5f + KinematicObject::shellRadius;  // a 1x1 creature standing on y = 0

// Ground, one 1x1 creature standing at x = 0 with its own path (-2, 0)..(2, 0) as a child, and a
// 1x1 player with 100 health parked out of reach. The game controller's tick is done by Advance.
struct Meadow {
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine();
    EnemyController* enemy = nullptr;
    AnimationController* control = nullptr;
    PatrolPath* path = nullptr;
    PlayerController* player = nullptr;
    Rigidbody2D* playerBody = nullptr;

    // maxHP 0: no Health at all. withPath false: the creature stands still.
    explicit Meadow(int maxHP = 1, bool withPath = true) {
        Scene& s = e->activeScene();
        GameObject& ground = s.CreateGameObject("Ground");
        ground.layer = GROUND;
        // A box 1 high centred at -0.5 has its top at y = 0. It reaches from x = -30 to 30, so the
        // player parked at x = -20 has ground under it too.
        ground.transform().SetPosition({0, -0.5f});
        ground.AddComponent<BoxCollider2D>().size = {60, 1};

        GameObject& creature = s.CreateGameObject("Frostling");
        creature.SetActive(false);  // filled, then woken, as a loaded scene would
        creature.layer = ENEMY;
        creature.transform().SetPosition({0, REST_Y});
        creature.AddComponent<Rigidbody2D>().SetFixedRotation(true);
        creature.AddComponent<BoxCollider2D>();
        control = &creature.AddComponent<AnimationController>();
        control->maxSpeed = 2;
        // Has to be set before the creature is activated, because currentHP is filled from maxHP
        // when the object wakes.
        if (maxHP > 0) creature.AddComponent<Health>().maxHP = maxHP;
        enemy = &creature.AddComponent<EnemyController>();
        if (withPath) {
            // Created as a child of the creature, but without a parent by the time the constructor
            // is done, so the ends stay fixed in the world while the creature walks.
            GameObject& p = s.CreateGameObject("PatrolPath", &creature.transform());
            path = &p.AddComponent<PatrolPath>();
            path->startPosition = {-2, 0};
            path->endPosition = {2, 0};
            enemy->path = path;
        }
        creature.SetActive(true);

        GameObject& hero = s.CreateGameObject("Player");
        hero.SetActive(false);
        hero.tag = "Player";
        hero.layer = PLAYER;
        hero.transform().SetPosition({-20, 0.5f});
        playerBody = &hero.AddComponent<Rigidbody2D>();
        playerBody->SetFixedRotation(true);
        hero.AddComponent<BoxCollider2D>();
        auto& legs = hero.AddComponent<CharacterController2D>();
        // A bit mask of layers: layer 7 becomes 1 << 7 = 128. A plain 7 would select layers 0, 1
        // and 2 instead.
        legs.m_WhatIsGround = 1 << GROUND;
        player = &hero.AddComponent<PlayerController>();
        player->maxHealth = 100;
        player->characterController2D = legs;
        hero.SetActive(true);
        Advance(FRAME);
    }
    void Advance(float seconds) {
        // One tick follows each frame, so events scheduled during a frame are carried out before
        // the next one begins.
        for (int f = 0; f < static_cast<int>(seconds / FRAME + 0.5f); ++f) {
            e->Frame(FRAME);
            Simulation::Tick();
        }
    }
    // The player's centre `height` above the creature's top, then the contact as the creature
    // reports it; the player is parked again before the physics sees them overlap.
    void Touch(float height) {
        const float top = enemy->Bounds().max().y;
        playerBody->SetPosition({enemy->transform().position().x, top + height});
        // A falling speed that differs from the stomp's bounce, so a test can tell whether the
        // event replaced it.
        playerBody->SetVelocity({0, -3});
        auto& ev = Simulation::Schedule<PlayerEnemyCollision>();
        ev.enemy = enemy;
        ev.player = player;
        // Runs the event at once, while the player still is where the contact is meant to happen.
        Simulation::Tick();
        playerBody->SetPosition({-20, 0.5f});
    }
    // The 100 is the maxHealth given to the player in the constructor; the two have to change
    // together.
    int Lost() const { return 100 - player->CurrentHealth(); }
};

// Counts how often an event of the list is executed while the action runs. The listener holds a
// reference to the local count, so it must be removed before the function returns.
int CountTicks(auto& list, auto action) {
    int count = 0;
    const int key = list.AddForProcess([&](auto&) { ++count; });
    action();
    list.Remove(key);
    return count;
}

}  // namespace

TEST(PatrolPath, TheMoverRunsToAndFroAtItsSpeedInThePathsSpace) {
    auto e = testing_support::MakeTestEngine();
    GameObject& go = e->activeScene().CreateGameObject("Path");
    go.transform().SetPosition({10, 3});
    auto& path = go.AddComponent<PatrolPath>();
    path.startPosition = {-2, 0};
    path.endPosition = {2, 0};
    PatrolPath::Mover mover(path, 7 * 0.5f, 100);  // a creature with maxSpeed 7 chases at 3.5
    const float leg = 4 / 3.5f;
    EXPECT_NEAR(mover.duration, 1.142857f, 1e-5f);
    struct Case { float t, x; };
    // The path lies at x = 10, so its ends are 8 and 12 in the world. A quarter of a leg covers 1
    // of the 4 units and gives 9; one and a half legs are halfway back, at 10; after two legs the
    // round starts again, so 2.25 legs give 9 once more.
    for (Case c : {Case{0, 8}, Case{leg / 4, 9}, Case{leg, 12}, Case{1.5f * leg, 10}, Case{2 * leg, 8}, Case{2.25f * leg, 9}}) {
        const Vector2 p = mover.Position(100 + c.t);
        EXPECT_NEAR(p.x, c.x, 1e-3f) << "at " << c.t;
        EXPECT_NEAR(p.y, 3, 1e-5f);
    }

    path.endPosition = path.startPosition;  // a path of no length holds the point at its start
    // The start is 10 - 2 = 8. A division by the zero length that produced NaN would fail here as
    // well, since NaN is never near anything.
    EXPECT_NEAR(PatrolPath::Mover(path, 3.5f, 0).Position(5).x, 8, 1e-5f);
}

TEST(EnemyController, PatrolsBetweenTheEndsOfItsOwnPathWhichStaysWherePlaced) {
    Meadow w;
    ASSERT_EQ(w.path->transform().parent(), nullptr) << "let go of, so it does not walk with the creature";
    float lo = 0, hi = 0;
    for (int f = 0; f < 600; ++f) {
        w.Advance(FRAME);
        lo = std::min(lo, w.enemy->transform().position().x);
        hi = std::max(hi, w.enemy->transform().position().x);
    }
    EXPECT_NEAR(w.path->transform().position().x, 0, 1e-6f);
    // The ends are at -2 and 2: the creature has to come within half a unit of both and may
    // overshoot by no more than 0.1. A path that moved along with it would break the upper limits.
    EXPECT_LT(lo, -1.5f);
    EXPECT_GT(hi, 1.5f);
    EXPECT_GE(lo, -2.1f);
    EXPECT_LE(hi, 2.1f);
    EXPECT_NEAR(w.enemy->transform().position().y, REST_Y, 1e-3f) << "walks on the ground";
}

TEST(Health, ZeroIsAnnouncedAtTheLastPointAndAtEveryDecrementAfter) {
    auto e = testing_support::MakeTestEngine();
    GameObject& go = e->activeScene().CreateGameObject("Beetle");
    go.SetActive(false);
    auto& health = go.AddComponent<Health>();
    health.maxHP = 3;
    go.SetActive(true);
    ASSERT_EQ(health.currentHP, 3);

    std::vector<int> announced;
    // With 3 points, decrements 1 and 2 leave 2 and 1 and stay silent. The third reaches 0 and
    // announces it; the fourth and fifth find 0, leave it there and announce again.
    for (int i = 1; i <= 5; ++i) {
        if (CountTicks(HealthIsZero::OnExecute, [&] {
                health.Decrement();
                // The tick belongs inside the counted action, as the listener hears only events
                // executed while it is registered.
                Simulation::Tick();
            }) > 0)
            announced.push_back(i);
    }
    EXPECT_EQ(announced, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(health.currentHP, 0);
    EXPECT_FALSE(health.IsAlive());

    for (int i = 0; i < 5; ++i) health.Increment();
    EXPECT_EQ(health.currentHP, 3) << "never above the maximum";
    // Starts from full health again: losing all 3 points in one death still counts as a single
    // announcement.
    EXPECT_EQ(CountTicks(HealthIsZero::OnExecute, [&] {
                  health.Die();
                  Simulation::Tick();
              }),
              1);
}

TEST(PlayerEnemyCollision, AStompCostsAHitPointAndAnyOtherTouchHurtsThePlayer) {
    struct Case { float height; int hpAfter, lost; bool bounced; };
    // What decides is the height of the player's centre over the creature's top: 0.2 is still a
    // stomp, 0.1 no longer. The player is 1 high, so even at 0.25 its feet are 0.25 below that
    // top. With 2 hit points no case kills, which keeps the collider enabled.
    for (Case c : {Case{0.25f, 1, 0, true}, Case{0.2f, 1, 0, true}, Case{0.1f, 2, 10, false}, Case{-0.5f, 2, 10, false}}) {
        Meadow w(2, false);
        w.Touch(c.height);
        auto* health = w.enemy->gameObject().GetComponent<Health>();
        EXPECT_EQ(health->currentHP, c.hpAfter) << c.height;
        EXPECT_EQ(w.Lost(), c.lost) << c.height;
        // An exact comparison works because Touch runs no frame after the event, so gravity has
        // not changed the speed yet.
        EXPECT_EQ(w.playerBody->velocity().y == PlayerEnemyCollision::STOMP_BOUNCE, c.bounced) << c.height;
        EXPECT_TRUE(w.enemy->_collider->enabled()) << "still alive";
    }
}

TEST(PlayerEnemyCollision, TouchesHurtOncePerInvulnerableInterval) {
    Meadow w(1, false);
    w.enemy->collisionDamage = 7;
    w.Touch(0);
    w.Advance(0.2f);
    w.Touch(0);
    EXPECT_EQ(w.Lost(), 7);
    // The third touch comes 0.2 + 0.4 = 0.6 s after the first and hurts again, 7 + 7 = 14, while
    // the one at 0.2 s cost nothing. The invulnerable interval therefore lies between the two.
    w.Advance(0.4f);
    w.Touch(0);
    EXPECT_EQ(w.Lost(), 14);
}

TEST(EnemyDeath, TheLastStompKillsAndACreatureWithoutHealthDiesAtTheFirst) {
    // 0 builds a creature with no Health component, which dies at the first stomp; with 2 points
    // it survives one and dies at the second.
    for (int maxHP : {0, 2}) {
        Meadow w(maxHP);
        GameObject* pathObject = &w.path->gameObject();
        // These references are made while both objects exist, so that their removal can be
        // observed afterwards without touching a raw pointer.
        const Ref<GameObject> creature = w.enemy->gameObject();
        const Ref<GameObject> path = *pathObject;
        int deaths = 0;
        const int key = EnemyDeath::OnExecute.AddForProcess([&](EnemyDeath& ev) {
            ++deaths;
            EXPECT_EQ(ev.enemy.get(), w.enemy);
        });
        w.Touch(0.3f);
        EXPECT_EQ(deaths, maxHP == 0 ? 1 : 0) << maxHP;
        if (maxHP > 0) {
            w.Advance(0.1f);
            w.Touch(0.3f);
        }
        w.Touch(0.3f);  // a second contact reported in the same step
        // The listener captures this round's locals by reference, so it has to go before the round
        // ends and before any fatal check can leave the test early.
        EnemyDeath::OnExecute.Remove(key);
        EXPECT_EQ(deaths, 1) << maxHP << ": a dead creature dies once";
        EXPECT_FALSE(w.enemy->_collider->enabled());
        EXPECT_FALSE(w.control->enabled());
        EXPECT_FALSE(w.control->body->isKinematic()) << "left to fall";
        EXPECT_EQ(w.Lost(), 0);

        const float y = w.enemy->transform().position().y;
        w.Advance(1.0f);
        // Must still exist after 1 s, as the next line reads its position through the raw pointer;
        // 0.6 s later it has to be gone.
        ASSERT_TRUE(creature);
        EXPECT_LT(w.enemy->transform().position().y, y - 1) << "drops through the floor";
        w.Advance(0.6f);
        EXPECT_FALSE(creature) << "removed once out of sight";
        EXPECT_FALSE(path) << "its path goes with it";
    }
}

// Through the physics: the player falling onto a creature stomps it; walking into it hurts.
TEST(EnemyController, ReportsContactsWithThePlayerOnly) {
    // No Health component, so a single stomp kills, and the disabled collider is the proof of it.
    Meadow w(0, false);
    w.playerBody->SetPosition({0.1f, 3});
    w.Advance(1.0f);
    EXPECT_FALSE(w.enemy->_collider->enabled()) << "stomped";
    EXPECT_EQ(w.Lost(), 0);

    Meadow side(0, false);
    // The player's right side starts at -1.2 + 0.5 = -0.7 and the creature's left side is at -0.5.
    // At 4 units a second the gap of 0.2 takes about 0.05 s. Both centres are level, far below the
    // creature's top, so this is no stomp.
    side.playerBody->SetPosition({-1.2f, 0.5f});
    side.playerBody->SetVelocity({4, 0});
    side.Advance(0.3f);
    EXPECT_TRUE(side.enemy->_collider->enabled());
    EXPECT_EQ(side.Lost(), 10);
}

TEST(EmitParticlesOnLand, PlaysOnLandingsAndDeathsAsChosenAndGoesWithItsObject) {
    auto e = testing_support::MakeTestEngine();
    struct Emitter { ParticleSystem* particles; EmitParticlesOnLand* emitter; };
    auto make = [&](bool onLand, bool onDeath) {
        GameObject& go = e->activeScene().CreateGameObject("Dust");
        // Kept inactive while it is filled, so that playOnAwake is already off when the particle
        // system wakes.
        go.SetActive(false);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.looping = false;
        auto& emitter = go.AddComponent<EmitParticlesOnLand>();
        emitter.emitOnLand = onLand;
        emitter.emitOnEnemyDeath = onDeath;
        go.SetActive(true);
        return Emitter{&ps, &emitter};
    };
    // Each emitter reacts to one event only, so every event shows both that the right one plays
    // and that the other stays quiet.
    const Emitter landing = make(true, false), death = make(false, true);
    e->Frame(FRAME);
    ASSERT_FALSE(landing.particles->isPlaying());

    Simulation::Schedule<Platformer::Gameplay::PlayerLanded>();
    Simulation::Tick();
    EXPECT_TRUE(landing.particles->isPlaying());
    EXPECT_FALSE(death.particles->isPlaying());

    // Brought back to rest, or what is left of the landing would look like a reaction to the
    // death.
    landing.particles->Stop();
    landing.particles->Clear();
    // No enemy is set on the event: the emitter has to react to the event alone.
    Simulation::Schedule<EnemyDeath>();
    Simulation::Tick();
    EXPECT_TRUE(death.particles->isPlaying());
    EXPECT_FALSE(landing.particles->isPlaying());

    // Without the behaviour its particle system is never played again.
    e->Destroy(*landing.emitter);
    // Gives the destruction a frame to take effect before the event. Only the behaviour is
    // destroyed, so the particle system can still be asked.
    e->Frame(FRAME);
    Simulation::Schedule<Platformer::Gameplay::PlayerLanded>();
    Simulation::Tick();
    EXPECT_FALSE(landing.particles->isPlaying());
}
