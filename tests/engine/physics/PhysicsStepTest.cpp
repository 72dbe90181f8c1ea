/*
 * Steps small worlds and checks motion, contact messages, layer rules and one-way platforms.
 * ContactLog sits on the objects under test and counts the messages each receives, and the tests
 * compare those counts with what the geometry and speeds predict. Transforms and bodies feed each
 * other: code may move either one, and a step brings them together. Expected numbers follow from
 * the 0.02 s step, gravity of 9.81 and the boxes' half sizes.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using testing_support::BodyOf;
using testing_support::PhysicsScene;
using testing_support::Pos;

namespace {

// Counts what one object is told, and about whom.
class ContactLog : public Behaviour {
public:
    // Totals since the component was added. Tests that need one step's share compare values from
    // before and after it.
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0, collisionEnter = 0, collisionExit = 0;
    std::string lastOther;
    // A copy, so that contacts and velocities can be checked after the callback has returned.
    Collision2D lastEnter;
    void OnTriggerEnter2D(Collider2D& other) override { ++triggerEnter; lastOther = other.gameObject().name(); }
    void OnTriggerStay2D(Collider2D& other) override { ++triggerStay; lastOther = other.gameObject().name(); }
    void OnTriggerExit2D(Collider2D& other) override { ++triggerExit; lastOther = other.gameObject().name(); }
    // The collision's gameObject is the other party, not the object that holds this log.
    void OnCollisionEnter2D(const Collision2D& c) override { ++collisionEnter; lastEnter = c; lastOther = c.gameObject()->name(); }
    void OnCollisionExit2D(const Collision2D& c) override { ++collisionExit; lastOther = c.gameObject()->name(); }
};

}  // namespace

TEST(PhysicsStep, BodiesFallUnderWorldGravityAndRestOnGround) {
    PhysicsScene s;
    EXPECT_EQ(s.physics().gravity(), (Vector2{0, -9.81f}));
    s.Static("Ground", {0, 0}, {20, 1});
    GameObject& box = s.Dynamic("Box", {0, 3}, {1, 1});
    GameObject& floating = s.Dynamic("Floating", {5, 3}, {1, 1});
    BodyOf(floating).SetGravityScale(0);
    // Two seconds. The box falls two units in about 0.64 s and has time to settle.
    s.Steps(100);
    // The transform follows the body: resting on the ground's top (0.5) with half its height above it.
    EXPECT_NEAR(Pos(box).y, 1.0f, 0.02f);
    EXPECT_NEAR(BodyOf(box).velocity().y, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(Pos(floating).y, 3.0f);

    s.physics().SetGravity({0, 0});
    BodyOf(box).SetVelocity({0, 2});
    // With gravity off, 10 steps of 0.02 s at speed 2 add 0.4 to the resting height.
    s.Steps(10);
    EXPECT_NEAR(BodyOf(box).velocity().y, 2.0f, 1e-4f);
    EXPECT_NEAR(Pos(box).y, 1.0f + 0.4f, 0.03f);
}

TEST(PhysicsStep, BodyReadsTransformThatCodeMoved) {
    PhysicsScene s;
    GameObject& box = s.Dynamic("Box", {0, 0}, {1, 1});
    BodyOf(box).SetGravityScale(0);
    s.Steps(1);
    // Written to the transform, not the body. The step has to carry it into the body instead of
    // putting the old position back.
    box.transform().SetPosition({7, -2, 0});
    s.Steps(1);
    EXPECT_EQ(BodyOf(box).position(), (Vector2{7, -2}));
    EXPECT_EQ(Pos(box), (Vector2{7, -2}));
}

TEST(PhysicsStep, ChildColliderMovesWithParentBody) {
    PhysicsScene s;
    s.Static("Ground", {0, 0}, {20, 1});
    GameObject& parent = s.engine->activeScene().CreateGameObject("Parent");
    parent.transform().SetPosition({0, 5, 0});
    // The parent has a body but no collider, so whatever holds it up comes from the child.
    parent.AddComponent<Rigidbody2D>().SetFixedRotation(true);
    GameObject& feet = s.engine->activeScene().CreateGameObject("Feet", &parent.transform());
    feet.transform().localPosition = {0, -1, 0};
    auto& box = feet.AddComponent<BoxCollider2D>();
    // The child has no body of its own, and the link to the parent's is there before the first
    // step.
    EXPECT_EQ(box.attachedRigidbody(), parent.GetComponent<Rigidbody2D>());
    s.Steps(120);
    // The parent rests with its child's box (1 below it) on the ground.
    EXPECT_NEAR(Pos(parent).y, 2.0f, 0.02f);
    // Bounds are in world space: the child's box sits on the ground's top at 0.5, although its
    // local position is -1.
    const Bounds b = box.bounds();
    EXPECT_NEAR(b.min().y, 0.5f, 0.02f);
    EXPECT_NEAR(b.size().x, 1.0f, 1e-5f);

    GameObject& wall = s.Static("Wall", {10, 0}, {1, 1});
    // With no body on the object or above it there is nothing to attach to.
    EXPECT_EQ(wall.GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
}

TEST(PhysicsContacts, TriggerEnterOnceStayEveryStepExitOnceToBothObjects) {
    PhysicsScene s;
    s.physics().SetGravity({0, 0});
    GameObject& zone = s.Static("Zone", {0, 0}, {2, 2}, 0, true);
    GameObject& runner = s.Dynamic("Runner", {-3, 0}, {1, 1});
    auto& zoneLog = zone.AddComponent<ContactLog>();
    auto& runnerLog = runner.AddComponent<ContactLog>();
    // 5 units a second is 0.1 per step.
    BodyOf(runner).SetVelocity({5, 0});

    // Stays arrive on every step between the enter and the exit, and on no other.
    int enterStep = -1, exitStep = -1, staysBetween = 0;
    for (int step = 0; step < 80; ++step) {
        // Taken before the step, so that what arrives in this single step can be told apart.
        const int staysBefore = zoneLog.triggerStay, entersBefore = zoneLog.triggerEnter, exitsBefore = zoneLog.triggerExit;
        s.Steps(1);
        if (zoneLog.triggerEnter > entersBefore) {
            enterStep = step;
            // Contact begins when the runner's centre is 1.5 from the zone's, half of 2 plus half
            // of 1. The tolerance allows for about two steps of travel.
            EXPECT_NEAR(Pos(runner).x, -1.5f, 0.25f);
        }
        if (zoneLog.triggerExit > exitsBefore) exitStep = step;
        if (zoneLog.triggerStay > staysBefore) {
            EXPECT_EQ(zoneLog.triggerStay, staysBefore + 1);
            // A stay must not share a step with the enter, nor come on or after the exit. The exit
            // is recorded just above, so a stay in the same step would fail here.
            EXPECT_TRUE(enterStep >= 0 && enterStep < step && exitStep < 0) << step;
            ++staysBetween;
        }
    }
    ASSERT_GE(enterStep, 0);
    ASSERT_GT(exitStep, enterStep);
    // The steps strictly between the two: an enter at 15 and an exit at 45 leave 29.
    EXPECT_EQ(staysBetween, exitStep - enterStep - 1);
    EXPECT_NEAR(staysBetween, 29, 2);  // 3 units of overlap at 0.1 per step
    // Both sides must be told the same, although only the runner has a body.
    for (ContactLog* log : {&zoneLog, &runnerLog}) {
        EXPECT_EQ(log->triggerEnter, 1);
        EXPECT_EQ(log->triggerExit, 1);
        EXPECT_EQ(log->triggerStay, staysBetween);
        EXPECT_EQ(log->collisionEnter, 0);
    }
    EXPECT_EQ(zoneLog.lastOther, "Runner");
    EXPECT_EQ(runnerLog.lastOther, "Zone");
    EXPECT_NEAR(Pos(runner).x, -3 + 80 * 0.1f, 1e-3f);  // a trigger never blocks
}

TEST(PhysicsContacts, CollisionEnterAndExitReachBothWithNormalsIntoEach) {
    PhysicsScene s;
    // The ground has no body, yet it gets its messages like the box does.
    GameObject& ground = s.Static("Ground", {0, 0}, {20, 1});
    GameObject& box = s.Dynamic("Box", {0, 2}, {1, 1});
    auto& groundLog = ground.AddComponent<ContactLog>();
    auto& boxLog = box.AddComponent<ContactLog>();
    s.Steps(60);
    ASSERT_EQ(boxLog.collisionEnter, 1);
    ASSERT_EQ(groundLog.collisionEnter, 1);
    EXPECT_EQ(boxLog.collisionExit, 0);
    ASSERT_GT(boxLog.lastEnter.contactCount(), 0);
    EXPECT_NEAR(boxLog.lastEnter.GetContact(0).normal.y, 1.0f, 1e-4f);     // from the ground up into the box
    EXPECT_NEAR(groundLog.lastEnter.GetContact(0).normal.y, -1.0f, 1e-4f);  // from the box down into the ground
    // The box drops one unit before contact and arrives at about 4.4 units a second, so the
    // difference is clearly upwards.
    EXPECT_GT(boxLog.lastEnter.relativeVelocity.y, 2.0f);  // the ground (at rest) minus the falling box
    EXPECT_EQ(boxLog.lastEnter.collider->gameObject().name(), "Ground");
    // Collider is the other party's and otherCollider is the receiver's own.
    EXPECT_EQ(boxLog.lastEnter.otherCollider->gameObject().name(), "Box");
    EXPECT_EQ(groundLog.lastEnter.rigidbody.get(), box.GetComponent<Rigidbody2D>());

    BodyOf(box).SetVelocity({0, 6});
    // In 0.2 s the box rises about one unit and is still in the air, so no second landing can add
    // to the enter count.
    s.Steps(10);
    EXPECT_EQ(boxLog.collisionExit, 1);
    EXPECT_EQ(groundLog.collisionExit, 1);
    EXPECT_EQ(boxLog.collisionEnter, 1);
}

TEST(PhysicsLayers, IgnoredPairStopsContactsAndRestoringBringsThemBack) {
    PhysicsScene s;
    const int player = 3, ground = 7;
    GameObject& floor = s.Static("Ground", {0, 0}, {20, 1}, ground);
    GameObject& box = s.Dynamic("Box", {0, 1}, {1, 1}, player);
    auto& boxLog = box.AddComponent<ContactLog>();
    (void)floor;
    // The box starts exactly on the ground's top, and that first touch counts as an enter.
    s.Steps(20);
    EXPECT_NEAR(Pos(box).y, 1.0f, 0.02f);
    EXPECT_EQ(boxLog.collisionEnter, 1);

    // Changed while the two are touching, so an existing contact has to end, not just new ones be
    // refused.
    s.physics().IgnoreLayerCollision(player, ground);
    // Asked with the layers swapped: the rule holds for the pair, whichever comes first.
    EXPECT_TRUE(s.physics().GetIgnoreLayerCollision(ground, player));
    EXPECT_EQ(s.physics().GetLayerCollisionMask(player) & (1 << ground), 0);
    // In 0.6 s of free fall the box drops about 1.8 units, from 1.0 to near -0.8.
    s.Steps(30);
    EXPECT_LT(Pos(box).y, -0.5f);  // fell through the live ground fixture
    EXPECT_EQ(boxLog.collisionExit, 1);

    s.physics().IgnoreLayerCollision(player, ground, false);
    EXPECT_FALSE(s.physics().GetIgnoreLayerCollision(player, ground));
    // Lifted back above the ground, because it has fallen into or below it by now. The velocity is
    // cleared so that it drops from rest.
    BodyOf(box).SetPosition({0, 2});
    BodyOf(box).SetVelocity({0, 0});
    s.Steps(60);
    EXPECT_NEAR(Pos(box).y, 1.0f, 0.02f);
    // The new landing is a second enter, after the exit that the ignore rule caused.
    EXPECT_EQ(boxLog.collisionEnter, 2);
}

TEST(PhysicsLayers, GameMakesPlayersAndEnemiesIgnoreTheirOwnLayer) {
    PhysicsScene s;
    // Nothing in this test sets these rules, so they are already in place when the engine has been
    // made.
    EXPECT_TRUE(s.physics().GetIgnoreLayerCollision(3, 3));
    EXPECT_TRUE(s.physics().GetIgnoreLayerCollision(6, 6));
    EXPECT_FALSE(s.physics().GetIgnoreLayerCollision(3, 6));
    EXPECT_FALSE(s.physics().GetIgnoreLayerCollision(3, 7));
}

TEST(PlatformEffector, OneWayPassedFromBelowStoodOnFromAboveAndDroppedThroughAtArcZero) {
    PhysicsScene s;
    GameObject& platform = s.Static("Platform", {0, 0}, {4, 0.5f}, 8);
    auto& effector = platform.AddComponent<PlatformEffector2D>();
    GameObject& box = s.Dynamic("Box", {0, -2}, {1, 1}, 3);
    // From -2 at speed 9 the rise is 81 / 19.62, about 4.1 units, so the box would peak near 2.1
    // if the platform lets it pass.
    BodyOf(box).SetVelocity({0, 9});

    float highest = -10;
    // Stepped singly because the peak lies between the start and the end of the run.
    for (int i = 0; i < 150; ++i) {
        s.Steps(1);
        highest = std::max(highest, Pos(box).y);
    }
    EXPECT_GT(highest, 1.0f);                  // went up through it
    EXPECT_NEAR(Pos(box).y, 0.75f, 0.02f);     // and came to rest on its top (0.25 + 0.5)
    EXPECT_NEAR(BodyOf(box).velocity().y, 0.0f, 0.05f);

    // An arc of 0 leaves no direction in which the platform is solid. The box is resting on it at
    // that moment, so the change must reach a contact that already exists.
    effector.surfaceArc = 0;
    // 0.6 s of free fall takes the box about 1.8 units down, to near -1.
    s.Steps(30);
    EXPECT_LT(Pos(box).y, -0.75f);  // fell through

    // With the arc back and the box clear below, the platform holds again from above.
    effector.surfaceArc = 180;
    // Placed above the platform with no speed, so this part tests landing and not passing through.
    BodyOf(box).SetPosition({0, 2});
    BodyOf(box).SetVelocity({0, 0});
    s.Steps(80);
    EXPECT_NEAR(Pos(box).y, 0.75f, 0.02f);
}

// A capsule is several shapes, and it passes through a one-way platform as one collider: one whose
// jump tops out with its feet inside the platform falls back through, rather than standing on its
// head's round end as that end comes down onto the platform's top.
TEST(PlatformEffector, AColliderOfSeveralShapesThatTopsOutInsideFallsBackThrough) {
    PhysicsScene s;
    GameObject& platform = s.Static("Platform", {0, 0}, {4, 0.5f}, 8);
    platform.AddComponent<PlatformEffector2D>();
    GameObject& knight = s.engine->activeScene().CreateGameObject("Knight");
    knight.transform().SetPosition({0, -2.5f});
    auto& body = knight.AddComponent<Rigidbody2D>();
    body.SetFixedRotation(true);
    auto& capsule = knight.AddComponent<CapsuleCollider2D>();
    capsule.size = {0.75f, 1.6f};
    // Half the height upwards, which puts the feet at the object's own position. Pos(knight).y is
    // therefore the height of the feet.
    capsule.offset = {0, 0.8f};
    // The rise is 49 / 19.62, about 2.5 units, from -2.5 to about 0.
    body.SetVelocity({0, 7});  // tops out with the feet about level with the platform's middle

    float highest = -10;
    for (int i = 0; i < 150; ++i) {
        s.Steps(1);
        highest = std::max(highest, Pos(knight).y);
    }
    // These two asserts make sure the setup is the one intended: the feet end within the
    // platform's -0.25 to 0.25, neither short of it nor clear above.
    ASSERT_GT(highest, -0.2f);
    ASSERT_LT(highest, 0.2f);
    // The run lasts 3 s, far more than the fall needs, so a knight still above -3 has been held
    // up.
    EXPECT_LT(Pos(knight).y, -3.0f) << "held at " << Pos(knight).y;
}

TEST(PhysicsContacts, DisablingAColliderEndsItsOverlapsAndHidesItFromQueries) {
    PhysicsScene s;
    s.physics().SetGravity({0, 0});
    GameObject& zone = s.Static("Zone", {0, 0}, {2, 2}, 0, true);
    GameObject& box = s.Dynamic("Box", {0, 0}, {1, 1});
    auto& zoneLog = zone.AddComponent<ContactLog>();
    // The box starts inside the zone, so the enter comes without any movement.
    s.Steps(3);
    ASSERT_EQ(zoneLog.triggerEnter, 1);

    auto& collider = *box.GetComponent<Collider2D>();
    collider.SetEnabled(false);
    // Takes effect at once for the flag and for queries. The exit message arrives with the steps
    // that follow.
    EXPECT_FALSE(collider.IsInWorld());
    EXPECT_EQ(s.physics().OverlapCircleAll({0, 0}, 0.1f).size(), 1u);  // only the zone
    s.Steps(2);
    EXPECT_EQ(zoneLog.triggerExit, 1);
    // The exit still names the box, even though its collider has left the world.
    EXPECT_EQ(zoneLog.lastOther, "Box");

    collider.SetEnabled(true);
    s.Steps(2);
    // Coming back inside the zone counts as a new enter, while the exit count stays at one.
    EXPECT_EQ(zoneLog.triggerEnter, 2);
    EXPECT_EQ(zoneLog.triggerExit, 1);
}
