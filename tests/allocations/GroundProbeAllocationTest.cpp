// Heap allocations of per-step work, counted by replacing the global operator new. That replacement
// would hide the sanitizer's own checks of new and delete, so these tests are a program of their own.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/player/CharacterController2D.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::allocations;
using Platformer::Mechanics::CharacterController2D;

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
