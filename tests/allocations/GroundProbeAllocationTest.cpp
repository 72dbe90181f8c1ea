// Heap allocations of per-step work, counted by replacing the global operator new. That replacement
// would hide the sanitizer's own checks of new and delete, so these tests are a program of their own.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/enemies/KinematicObject.h"
#include "game/mechanics/player/CharacterController2D.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::allocations;
using Platformer::Mechanics::CharacterController2D;
using Platformer::Mechanics::KinematicObject;

namespace {

constexpr int GROUND = 7;

// A body standing on ground, its probe at its feet; a second collider under the feet, so the probe
// finds more than one and has to drop duplicates.
struct StandingBody {
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine();
    CharacterController2D* controller = nullptr;

    StandingBody() {
        Scene& scene = e->activeScene();
        for (const char* name : {"Ground", "Ledge"}) {
            GameObject& ground = scene.CreateGameObject(name);
            ground.layer = GROUND;
            ground.AddComponent<BoxCollider2D>().size = {20, 1};
        }
        GameObject& player = scene.CreateGameObject("Player");
        player.transform().SetPosition({0, 1.0f});
        player.AddComponent<Rigidbody2D>().SetFixedRotation(true);
        player.AddComponent<BoxCollider2D>();
        GameObject& feet = scene.CreateGameObject("GroundCheck", &player.transform());
        feet.transform().localPosition = {0, -0.5f, 0};
        controller = &player.AddComponent<CharacterController2D>();
        controller->m_WhatIsGround = 1 << GROUND;
        controller->m_GroundCheck = &feet.transform();
        e->RunFrames(10, testing_support::FRAME);
    }
};

}  // namespace

TEST(StepAllocations, TheGroundProbeAllocatesNothingOnceWarm) {
    StandingBody w;
    w.controller->FixedUpdate();  // the kept buffers grow once
    const long before = allocations.load();
    for (int step = 0; step < 100; ++step) w.controller->FixedUpdate();
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_TRUE(w.controller->m_Grounded);
    EXPECT_EQ(w.controller->groundHits.size(), 2u) << "both grounds, each once";

    // The counter sees what the probe avoids: the query that returns a fresh list allocates it.
    const long counted = allocations.load();
    EXPECT_EQ(Physics2D::Of(*w.controller).OverlapCircleAll({0, 0.5f}, 0.35f, 1 << GROUND).size(), 2u);
    EXPECT_GT(allocations.load(), counted);
}

TEST(StepAllocations, AKeptQueryBufferIsEmptiedAndRefilled) {
    StandingBody w;
    Physics2D& physics = Physics2D::Of(*w.controller);
    std::vector<Collider2D*> hits(5, nullptr);
    EXPECT_EQ(physics.OverlapCircle({0, 0.5f}, 0.35f, hits, 1 << GROUND), 2);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NE(hits[0], nullptr);
    EXPECT_NE(hits[0], hits[1]);
    EXPECT_EQ(physics.OverlapCircle({0, 40}, 0.35f, hits, 1 << GROUND), 0);
    EXPECT_TRUE(hits.empty());
}

// A patrol creature casts its colliders twice a step; the casts reuse the world's buffers and its own.
// Only its own steps are counted; the frames between them let the world step, as in play.
TEST(StepAllocations, AKinematicBodyMovesWithoutAllocatingOnceWarm) {
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine();
    Scene& scene = e->activeScene();
    for (float x : {0.0f, 5.0f}) {  // ground, and a wall it walks into
        GameObject& solid = scene.CreateGameObject("Solid");
        solid.layer = GROUND;
        solid.transform().SetPosition({x, x == 0 ? -0.5f : 1.0f});
        solid.AddComponent<BoxCollider2D>().size = x == 0 ? Vector2{20, 1} : Vector2{1, 2};
    }
    GameObject& creature = scene.CreateGameObject("Creature");
    creature.layer = 6;
    creature.transform().SetPosition({0, 0.51f});
    creature.AddComponent<Rigidbody2D>().SetFixedRotation(true);
    creature.AddComponent<BoxCollider2D>();
    auto& body = creature.AddComponent<KinematicObject>();
    e->RunFrames(3, testing_support::FRAME);
    long counted = 0;
    for (int i = 0; i < 120; ++i) {
        e->Frame(0.02f);
        const long before = allocations.load();
        body.targetVelocity = {2, 0};
        body.FixedUpdate();
        if (i > 0) counted += allocations.load() - before;  // the kept buffers grow in the first
    }
    EXPECT_EQ(counted, 0);
    EXPECT_TRUE(body.IsGrounded());
    EXPECT_NEAR(creature.transform().position().x, 4.5f - 0.5f - KinematicObject::shellRadius, 1e-3f) << "walked up to the wall";
}
