/*
 * Checks how a kinematic creature falls, lands, walks and is blocked, in a world of solid boxes.
 * The KinematicObject tests mostly call FixedUpdate by hand through Steps, which bypasses Update,
 * so speeds and distances can be worked out per step. The AnimationController tests run whole
 * engine frames instead, where Update turns move and jump into velocities and the physics steps
 * carry them out.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/enemies/AnimationController.h"
#include "game/mechanics/enemies/KinematicObject.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Mechanics::AnimationController;
using Platformer::Mechanics::KinematicObject;
using testing_support::FRAME;

namespace {

constexpr int ENEMY = 6, GROUND = 7;
// The expected values are computed from these two. FixedUpdate takes no time argument, so they
// have to match the engine's own fixed step and gravity.
constexpr float STEP = 0.02f, G = 9.81f;

// Solid boxes and one 1x1 kinematic creature; ground's top is y = 0 unless a test adds more.
struct KinematicWorld {
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine();
    AnimationController* body = nullptr;

    explicit KinematicWorld(Vector2 start, bool ground = true) {
        if (ground) Solid("Ground", {0, -0.5f}, {40, 1});
        GameObject& go = e->activeScene().CreateGameObject("Creature");
        go.layer = ENEMY;
        go.transform().SetPosition(start);
        go.AddComponent<Rigidbody2D>().SetFixedRotation(true);
        go.AddComponent<BoxCollider2D>();
        go.AddComponent<SpriteRenderer>();
        body = &go.AddComponent<AnimationController>();
        // A frame of zero length: start-up runs, but no time passes and the creature is still
        // exactly where the test put it.
        e->Frame(0);  // Start: the contact filter
    }
    void Solid(const char* name, Vector2 center, Vector2 size) {
        GameObject& go = e->activeScene().CreateGameObject(name);
        go.layer = GROUND;
        go.transform().SetPosition(center);
        go.AddComponent<BoxCollider2D>().size = size;
    }
    // Physics steps on their own, with the sideways wish held, so the tests see each step.
    void Steps(int n, float targetX = 0) {
        for (int i = 0; i < n; ++i) {
            // Written before every step, because the Update that would otherwise supply it does
            // not run here.
            body->targetVelocity = {targetX, 0};
            body->FixedUpdate();
        }
    }
    Vector2 Position() const { return body->body->position(); }
};

}  // namespace

TEST(KinematicObject, FallsStraightBeforeItFirstTouchesGroundThenWalks) {
    KinematicWorld w({0, 3});
    // After 20 steps the speed is 9.81 * 0.02 * 20 = 3.924 downwards and the fall about 0.82, so
    // the body is near y = 2.18, still well clear of the ground.
    w.Steps(20, 5);
    EXPECT_FLOAT_EQ(w.Position().x, 0) << "no sideways move before the first ground";
    EXPECT_NEAR(w.body->velocity.y, -G * STEP * 20, 1e-4f);
    EXPECT_FALSE(w.body->IsGrounded());

    w.Steps(60, 0);
    EXPECT_TRUE(w.body->IsGrounded());
    EXPECT_NEAR(w.Position().y, 0.5f + KinematicObject::shellRadius, 1e-3f) << "rests a shell above the ground";
    EXPECT_EQ(w.body->groundNormal, Vector2(0, 1));
    // The tolerance leaves room for one step's gravity, 9.81 * 0.02 = 0.196, which may still be in
    // the velocity at rest.
    EXPECT_NEAR(w.body->velocity.y, 0, 0.2f) << "the fall speed went into the ground";

    w.Steps(10, 5);
    EXPECT_NEAR(w.Position().x, 5 * STEP * 10, 1e-3f);
    EXPECT_NEAR(w.Position().y, 0.5f + KinematicObject::shellRadius, 1e-3f);
}

TEST(KinematicObject, GravityModifierActsOnlyWhileFalling) {
    struct Case { float vy, expected; };
    // With a modifier of 2, a step takes 0.1962 off a rising or resting body, 5 to 4.8038 and 0 to
    // -0.1962, but twice that off a falling one, -1 to -1.3924. A speed of exactly 0 does not
    // count as falling.
    for (Case c : {Case{5, 5 - G * STEP}, Case{0, -G * STEP}, Case{-1, -1 - 2 * G * STEP}}) {
        KinematicWorld w({0, 10}, false);
        w.body->gravityModifier = 2;
        w.body->velocity.y = c.vy;
        w.Steps(1);
        EXPECT_NEAR(w.body->velocity.y, c.expected, 1e-4f) << "from " << c.vy;
    }
}

TEST(KinematicObject, ACeilingStopsTheRiseAndTheSidewaysSpeed) {
    KinematicWorld w({0, 1.45f}, false);
    w.Solid("Ceiling", {0, 2.5f}, {10, 1});  // its underside at y = 2, 0.05 above the head
    w.body->velocity = {0, 5};
    // One step is enough to hit: after gravity the rise would be about 4.8 * 0.02 = 0.096, more
    // than the 0.05 left above the head.
    w.Steps(1, 3);
    EXPECT_EQ(w.body->velocity, Vector2(0, 0));
    EXPECT_NEAR(w.Position().y + 0.5f, 2 - KinematicObject::shellRadius, 1e-4f);
}

TEST(KinematicObject, AWallStopsTheBodyAShellShortAndKeepsItsVelocity) {
    KinematicWorld w({0, 0.5f + KinematicObject::shellRadius});
    w.Solid("Wall", {2.5f, 1}, {1, 2});  // its face at x = 2
    // Grounds the body first, since it makes no sideways move before it has touched ground once.
    w.Steps(1);
    ASSERT_TRUE(w.body->IsGrounded());
    // The wish adds up to 30 * 5 * 0.02 = 3 units, while the right side has only 1.5 to go from
    // 0.5 to the wall. Only the position is held back; the velocity keeps the 5.
    w.Steps(30, 5);
    EXPECT_NEAR(w.Position().x + 0.5f, 2 - KinematicObject::shellRadius, 1e-4f);
    EXPECT_FLOAT_EQ(w.body->velocity.x, 5);
    EXPECT_TRUE(w.body->IsGrounded());
}

TEST(KinematicObject, TeleportPutsTheBodyThereAtRest) {
    KinematicWorld w({0, 3});
    // Builds up a falling speed first, so that the zero velocities after the teleport mean
    // something.
    w.Steps(10);
    w.body->Teleport({4, 6, 0});
    EXPECT_EQ(w.Position(), Vector2(4, 6));
    EXPECT_EQ(w.body->velocity, Vector2(0, 0));
    EXPECT_EQ(w.body->body->velocity(), Vector2(0, 0));
}

TEST(KinematicObject, TheBodyIsKinematicExactlyWhileTheBehaviourIsEnabled) {
    KinematicWorld w({0, 3});
    EXPECT_TRUE(w.body->body->isKinematic());
    w.body->SetEnabled(false);
    EXPECT_FALSE(w.body->body->isKinematic());
    const float y = w.Position().y;
    w.e->RunFrames(10, FRAME);
    EXPECT_LT(w.Position().y, y) << "the physics world drops it";
}

// Through whole frames: ComputeVelocity runs in Update, the move in the physics steps.
TEST(AnimationController, AJumpPressedInTheAirHappensOnLanding) {
    KinematicWorld w({0, 2});
    w.body->jump = true;
    w.e->RunFrames(10, FRAME);
    EXPECT_TRUE(w.body->jump) << "pending while in the air";
    EXPECT_LT(w.body->velocity.y, 0);
    w.body->stopJump = true;
    const float falling = w.body->velocity.y;
    w.e->Frame(FRAME);
    EXPECT_FALSE(w.body->stopJump);
    // A cut that also scaled falling speeds would bring the velocity closer to 0 and fail here.
    EXPECT_LE(w.body->velocity.y, falling) << "a jump cut leaves a fall alone";

    float highest = 0;
    for (int f = 0; f < 60; ++f) {
        w.e->Frame(FRAME);
        // Heights count only once the pending jump has been used up, so the fall from y = 2 cannot
        // pass for the jump.
        if (!w.body->jump) highest = std::max(highest, w.Position().y);
    }
    EXPECT_FALSE(w.body->jump);
    EXPECT_GT(highest, 2.0f) << "took off at 7 x 1.5 once grounded";
}

TEST(AnimationController, MovesFacesAndReportsSpeedAsAFractionOfTheTopSpeed) {
    KinematicWorld w({0, 0.5f + KinematicObject::shellRadius});
    auto* animator = &w.body->gameObject().AddComponent<Animator>();
    animator->SetController(AnimatorController::Parse(*w.e, "Creature", Json::parse(R"({
        "parameters": [{"name": "grounded", "type": "bool"}, {"name": "velocityX", "type": "float"}],
        "clips": {"idle": {"frames": ["k/a0"], "frameRate": 1}},
        "states": [{"name": "Idle", "clip": "idle"}]})"), "anim/Creature.json"));
    // Assigned by hand, as the Animator is added only after the constructor's frame has run the
    // start-up.
    w.body->animator = animator;
    auto* sprite = w.body->spriteRenderer.get();
    ASSERT_NE(sprite, nullptr);

    w.body->maxSpeed = 3;
    struct Case { float move, velocityX; bool flipped; };
    // The order matters: 0 comes after -1 and must keep the sprite flipped, as standing still does
    // not turn it. With maxSpeed 3, a move of 0.5 gives a velocity of 1.5 and reports 1.5 / 3 =
    // 0.5; the report has no sign, so -1 gives 1.
    for (Case c : {Case{-1, 1, true}, Case{0, 0, true}, Case{0.5f, 0.5f, false}, Case{1, 1, false}}) {
        w.body->move.x = c.move;
        // Several frames for each case, so that both Update and the physics steps have taken up
        // the new move before the checks.
        w.e->RunFrames(6, FRAME);
        EXPECT_NEAR(animator->GetFloat("velocityX"), c.velocityX, 1e-4f) << c.move;
        EXPECT_NEAR(w.body->velocity.x, c.move * 3, 1e-4f) << c.move;
        EXPECT_EQ(sprite->flipX, c.flipped) << c.move;
        EXPECT_TRUE(animator->GetBool("grounded")) << c.move;
    }
}
