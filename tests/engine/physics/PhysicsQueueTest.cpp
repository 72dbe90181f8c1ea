/*
 * Covers work that has to wait for a physics step. Reactor creates, reparents and destroys objects
 * inside a collision callback, and the test checks after the steps that all of it took effect. The
 * second test asks a kinematic body to move and checks that the next step takes it there and
 * leaves it at rest.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/physics/Collision2D.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using testing_support::BodyOf;
using testing_support::PhysicsScene;
using testing_support::Pos;

namespace {

// On landing: spawns a marker collider, switches the faller off and rides the ground's child list.
class Reactor : public Behaviour {
public:
    int landings = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++landings;
        GameObject& marker = engine().activeScene().CreateGameObject("Marker");
        marker.transform().SetPosition({20, 0, 0});
        marker.AddComponent<BoxCollider2D>();
        // The faller is made a child first and destroyed second, so its removal must also clear it
        // from the ground's child list.
        GameObject* other = c.gameObject();
        other->transform().SetParent(&transform());
        engine().Destroy(*other);
    }
};

}  // namespace

TEST(PhysicsQueue, ChangesRaisedInCallbacksWaitForTheStepToEnd) {
    PhysicsScene s;
    GameObject& ground = s.Static("Ground", {0, 0}, {10, 1});
    auto& reactor = ground.AddComponent<Reactor>();
    s.Dynamic("Faller", {0, 2}, {1, 1});
    s.Dynamic("Second", {3, 2}, {1, 1});
    // Each box falls one unit, about 0.45 s, so 1.2 s covers both landings.
    s.Steps(60);
    EXPECT_EQ(reactor.landings, 2);
    EXPECT_EQ(s.physics().OverlapCircleAll({20, 0}, 0.2f).size(), 2u);  // both markers are in the world
    EXPECT_EQ(ground.transform().childCount(), 0);                      // the fallers are gone
    EXPECT_EQ(s.engine->Find("Faller"), nullptr);
}

TEST(PhysicsQueue, MovePositionCarriesAKinematicBodyToItsTarget) {
    PhysicsScene s;
    GameObject& lift = s.Kinematic("Lift", {0, 0}, {2, 0.5f});
    // The request is used up by one step: the velocity reads zero afterwards, and three more steps
    // add no drift.
    BodyOf(lift).MovePosition({1, 0.5f});
    s.Steps(1);
    EXPECT_NEAR(Pos(lift).x, 1.0f, 1e-4f);
    EXPECT_NEAR(Pos(lift).y, 0.5f, 1e-4f);
    EXPECT_EQ(BodyOf(lift).velocity(), (Vector2{0, 0}));
    s.Steps(3);
    EXPECT_NEAR(Pos(lift).x, 1.0f, 1e-4f);
}
