/*
 * Checks what overlap circles, shape casts and raycasts report about a world of simple boxes, with
 * distances worked out from the boxes' faces. Layer masks, trigger filtering, hit order and full
 * buffers are covered first, then bodies taken out of simulation and casts that begin in contact.
 * The last test edits a world between two queries and expects the second to see the edit without a
 * step in between. Where gravity is not under test it is mostly set to zero so that the layout
 * holds still.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using testing_support::BodyOf;
using testing_support::PhysicsScene;
using testing_support::Pos;

namespace {

// Sorted, so comparisons don't depend on the order in which the world finds colliders. Duplicates
// are kept on purpose: a collider reported twice makes the lists differ.
std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
    std::vector<std::string> out;
    for (Collider2D* c : found) out.push_back(c->gameObject().name());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(PhysicsQuery, OverlapCircleFindsEachColliderOnTheMaskOnce) {
    PhysicsScene s;
    s.physics().SetGravity({0, 0});
    s.Static("Ground", {0, -1}, {4, 1}, 7);
    s.Static("Platform", {1, 0}, {1, 1}, 8);
    // A trigger, which overlap queries report like a solid collider.
    s.Static("Zone", {-1, 0}, {1, 1}, 11, true);
    s.Static("Far", {5, 0}, {1, 1}, 7);
    GameObject& pill = s.engine->activeScene().CreateGameObject("Pill");
    pill.layer = 6;
    pill.AddComponent<CapsuleCollider2D>();  // three fixtures, one collider

    using V = std::vector<std::string>;
    // Far starts at x = 4.5, well outside the circle. Pill is made of several fixtures and still
    // has to appear once.
    EXPECT_EQ(Names(s.physics().OverlapCircleAll({0, 0}, 1.0f)), (V{"Ground", "Pill", "Platform", "Zone"}));
    EXPECT_EQ(Names(s.physics().OverlapCircleAll({0, 0}, 1.0f, 1 << 7)), (V{"Ground"}));
    EXPECT_EQ(Names(s.physics().OverlapCircleAll({0, 0}, 1.0f, (1 << 8) | (1 << 11))), (V{"Platform", "Zone"}));
    EXPECT_TRUE(s.physics().OverlapCircleAll({0, 0}, 1.0f, 1 << 9).empty());
    // The circle reaches the platform's left face at x = 0.5 only when its radius passes 0.5 - 0.1.
    EXPECT_TRUE(Names(s.physics().OverlapCircleAll({0.1f, 2.0f}, 0.3f, 1 << 8)).empty());
    // The circle's centre is 0.4 from the face at x = 0.5, so 0.41 reaches it and 0.39 on the next
    // probe does not.
    EXPECT_EQ(Names(s.physics().OverlapCircleAll({0.1f, 0.3f}, 0.41f, 1 << 8)), (V{"Platform"}));
    EXPECT_TRUE(s.physics().OverlapCircleAll({0.1f, 0.3f}, 0.39f, 1 << 8).empty());
}

TEST(PhysicsQuery, ColliderCastReportsDistanceNormalAndPoint) {
    PhysicsScene s;
    s.physics().SetGravity({0, 0});
    GameObject& mover = s.Kinematic("Mover", {0, 0}, {1, 1});
    s.Static("Wall", {5, 0}, {1, 4}, 7);
    s.Static("Floor", {0, -3}, {30, 1}, 7);
    s.Static("Sensor", {2, 0}, {0.5f, 0.5f}, 11, true);
    const Collider2D& box = *mover.GetComponent<Collider2D>();
    // The array's size is the most hits a cast can return. Entries past the returned count are not
    // results of that cast.
    std::array<RaycastHit2D, 4> hits;
    ContactFilter2D filter;

    struct Case {
        Vector2 dir;
        // NAN marks a contact x that is not checked: on the flat floor the box touches along its
        // whole width, so no single x is the right one.
        float distance, normalX, normalY, pointX;
    };
    // Distances are gaps between faces, not centres. To the right, the wall's face at 4.5 minus
    // the box's front at 0.5 gives 4. Downwards, the box's bottom at -0.5 minus the floor's top at
    // -2.5 gives 2.
    for (Case c : {Case{{1, 0}, 4.0f, -1, 0, 4.5f}, Case{{0, -1}, 2.0f, 0, 1, NAN}}) {
        // The sensor stands between the box and the wall, yet the count is 1 because this filter
        // leaves triggers out.
        ASSERT_EQ(box.Cast(c.dir, filter, hits, 10.0f), 1) << c.dir.x;
        EXPECT_NEAR(hits[0].distance, c.distance, 1e-3f);
        // The fraction is relative to the cast's length: 4 of 10 is 0.4.
        EXPECT_NEAR(hits[0].fraction, c.distance / 10.0f, 1e-4f);
        EXPECT_NEAR(hits[0].normal.x, c.normalX, 1e-3f);
        EXPECT_NEAR(hits[0].normal.y, c.normalY, 1e-3f);
        if (!std::isnan(c.pointX)) {
            EXPECT_NEAR(hits[0].point.x, c.pointX, 1e-3f);
        }
    }
    // The gap is 4, so a cast of 3.9 ends before contact.
    EXPECT_EQ(box.Cast({1, 0}, filter, hits, 3.9f), 0);  // stops short of the wall
    EXPECT_EQ(box.Cast({-1, 0}, filter, hits, 10.0f), 0);

    // Triggers only when asked for; layers by mask; the nearest first.
    filter.useTriggers = true;
    ASSERT_EQ(box.Cast({1, 0}, filter, hits, 10.0f), 2);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Sensor");
    // The sensor's left face is at 2 - 0.25 = 1.75, and the box's front is at 0.5.
    EXPECT_NEAR(hits[0].distance, 1.25f, 1e-3f);
    // The mask is added to the trigger setting above, so the wall on layer 7 drops out and the
    // sensor stays.
    filter.SetLayerMask(1 << 11);
    ASSERT_EQ(box.Cast({1, 0}, filter, hits, 10.0f), 1);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Sensor");

    // A diagonal cast meets the floor first; a normal-angle filter can keep only the wall.
    ContactFilter2D walls;
    // Angles are those of the hit normal in degrees. The wall's normal (-1, 0) points at 180,
    // inside the range, and the floor's (0, 1) at 90, outside it.
    walls.SetNormalAngle(170, 190);
    // On this shallow slope the box has crossed the 4 units to the wall after sinking 1. Touching
    // the floor takes a drop of 2, which comes only after 8 across, so the wall is first and the
    // floor second.
    ASSERT_EQ(box.Cast({1, -0.25f}, ContactFilter2D{}, hits, 20.0f), 2);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Wall");
    // At 45 degrees the floor is met after a drop of 2 and the filter discards it. By the time the
    // box is 4 across it is also 4 down, below the wall's lower end at -2, so nothing is left.
    EXPECT_EQ(box.Cast({1, -1}, walls, hits, 20.0f), 0);
    ASSERT_EQ(box.Cast({1, 0}, walls, hits, 20.0f), 1);
}

TEST(PhysicsQuery, BodyCastKeepsTheNearestHitsThatFitTheBuffer) {
    PhysicsScene s;
    s.physics().SetGravity({0, 0});
    GameObject& mover = s.Kinematic("Mover", {0, 0}, {1, 1});
    // A second collider on the same body is part of the caster, never a hit.
    GameObject& nose = s.engine->activeScene().CreateGameObject("Nose", &mover.transform());
    // Centre 0.75 plus half of the 0.5 width puts the nose's front at 1.0, ahead of the box's own
    // front at 0.5.
    nose.transform().localPosition = {0.75f, 0, 0};
    nose.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
    for (int i = 0; i < 20; ++i) s.Static("Post" + std::to_string(i), {3.0f + i, 0}, {0.2f, 2});

    // Smaller than the 40 hits on offer, so the cast has to choose which to keep.
    std::array<RaycastHit2D, 16> hits;
    const int count = BodyOf(mover).Cast({1, 0}, ContactFilter2D{}, hits, 100.0f);
    ASSERT_EQ(count, 16);
    // Post i's face is at 2.9 + i: the nose (front at 1.0) meets it after 1.9 + i, the box (front at
    // 0.5) after 2.4 + i. Of the 40 hits the 16 nearest come back, nearest first.
    for (int k = 0; k < 16; ++k) {
        // Each post gives two hits in a row, nose then box 0.5 later, and the next post follows 1
        // after that. For k = 5 that is post 2 met by the box, at 1.9 + 2 + 0.5 = 4.4.
        const int post = k / 2;
        const auto& hit = hits[static_cast<size_t>(k)];
        EXPECT_EQ(hit.collider->gameObject().name(), "Post" + std::to_string(post));
        EXPECT_NEAR(hit.distance, 1.9f + static_cast<float>(post) + (k % 2 ? 0.5f : 0.0f), 1e-3f);
    }
}

TEST(PhysicsQuery, RaycastHitsTheNearestColliderOnTheMask) {
    PhysicsScene s;
    s.Static("Near", {3, 0}, {1, 1}, 7);
    s.Static("Back", {6, 0}, {1, 1}, 8);
    RaycastHit2D hit = s.physics().Raycast({0, 0}, {1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    // The ray has no width, so the distance runs from the origin to the near face at 3 - 0.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // Near is off this mask and does not block the ray on its way to Back.
    hit = s.physics().Raycast({0, 0}, {1, 0}, 10.0f, 1 << 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Back");
    // The ray ends at 2.0, short of the face at 2.5.
    EXPECT_FALSE(s.physics().Raycast({0, 0}, {1, 0}, 2.0f));
    EXPECT_FALSE(s.physics().Raycast({0, 0}, {-1, 0}, 10.0f));
}

TEST(PhysicsQuery, BodyNotSimulatedIsFoundByNothingAndTouchesNothing) {
    PhysicsScene s;
    GameObject& ghost = s.Dynamic("Ghost", {0, 3}, {1, 1});
    // The body and its collider remain on the object. What changes is that they leave the world.
    BodyOf(ghost).SetSimulated(false);
    // Spans y 1.5 to 4.5 around the ghost, so a live ghost would enter it on the first steps.
    GameObject& zone = s.Static("Zone", {0, 3}, {3, 3}, 11, true);
    s.Static("Ground", {0, 0}, {10, 1});
    GameObject& mover = s.Kinematic("Mover", {-4, 3}, {1, 1});

    struct Counter : Behaviour {
        int entered = 0;
        void OnTriggerEnter2D(Collider2D&) override { ++entered; }
    };
    auto& counter = zone.AddComponent<Counter>();
    s.Steps(20);
    EXPECT_FLOAT_EQ(Pos(ghost).y, 3.0f);  // no gravity either
    EXPECT_EQ(counter.entered, 0);
    auto names = Names(s.physics().OverlapCircleAll({0, 3}, 0.4f));
    EXPECT_EQ(names, (std::vector<std::string>{"Zone"}));
    std::array<RaycastHit2D, 4> hits;
    // The ghost is out of the world, and the zone is a trigger, which the default filter skips.
    ASSERT_EQ(BodyOf(mover).Cast({1, 0}, ContactFilter2D{}, hits, 10.0f), 0);
    // The ray starts inside the mover, which is on layer 0 too, so this also shows that a shape
    // around the origin is not reported.
    EXPECT_FALSE(s.physics().Raycast({-4, 3}, {1, 0}, 10.0f, 1 << 0));  // the ghost is the only layer-0 collider ahead
    EXPECT_FALSE(ghost.GetComponent<Collider2D>()->IsInWorld());

    BodyOf(ghost).SetSimulated(true);
    // No step has run since the switch: the query alone already sees the ghost again.
    EXPECT_EQ(Names(s.physics().OverlapCircleAll({0, 3}, 0.4f)), (std::vector<std::string>{"Ghost", "Zone"}));
    s.Steps(1);
    // The enter message, unlike the query, needs a step to be delivered.
    EXPECT_EQ(counter.entered, 1);
}

TEST(PhysicsQuery, CastFromTouchingStopsOnlyAMoveIntoTheSurface) {
    PhysicsScene s;
    s.physics().SetGravity({0, 0});
    s.Static("Floor", {0, -1}, {10, 1});
    // The box's bottom is at -0.49995, a gap of 0.00005 that counts as touching.
    GameObject& mover = s.Kinematic("Mover", {0, 0.00005f}, {1, 1});  // resting on the floor's top at y = -0.5
    std::array<RaycastHit2D, 4> hits;
    const Collider2D& box = *mover.GetComponent<Collider2D>();
    // Sliding along the surface or lifting off it must not be blocked, or a character standing on
    // the floor could not move.
    EXPECT_EQ(box.Cast({1, 0}, ContactFilter2D{}, hits, 2.0f), 0);
    EXPECT_EQ(box.Cast({0, 1}, ContactFilter2D{}, hits, 2.0f), 0);
    // Only the move into the floor is a hit, with no distance left to travel.
    ASSERT_EQ(box.Cast({0, -1}, ContactFilter2D{}, hits, 2.0f), 1);
    EXPECT_NEAR(hits[0].distance, 0.0f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-3f);
}

// Queries between steps see whatever code changed since the last one, however it was changed:
// fields written directly as much as calls. Each world is probed once before the edit, so what the
// world kept from that probe is what the edit must overturn.
TEST(PhysicsQuery, SeesEveryEditMadeSinceTheLastQuery) {
    // Build puts the target clear of the probe at (3, 0), and change brings it there. The edit
    // text labels failures.
    struct Case {
        const char* edit;
        std::function<void(PhysicsScene&)> build;
        std::function<void(PhysicsScene&)> change;
    };
    // Dereferences the result of Find, so the name must already exist in the scene.
    auto object = [](PhysicsScene& s, const char* name) -> GameObject& { return *s.engine->activeScene().Find(name); };
    // Places the target relative to its parent, so that edits to the parent alone have to move the
    // collider.
    auto child = [](PhysicsScene& s, const char* parentName, Vector3 at) {
        GameObject& parent = *s.engine->activeScene().Find(parentName);
        GameObject& c = s.engine->activeScene().CreateGameObject("Target", &parent.transform());
        c.transform().localPosition = at;
        c.AddComponent<BoxCollider2D>();
    };
    // The edits move or enlarge the target just enough. A width of 7 reaches 3.5 from the centre,
    // a radius of 3 ends on the probe's centre, and an offset of 3 puts the box over it.
    const Case cases[] = {
        {"box size", [](PhysicsScene& s) { s.Static("Target", {0, 0}, {1, 1}); },
         [&](PhysicsScene& s) { object(s, "Target").GetComponent<BoxCollider2D>()->size = {7, 1}; }},
        {"offset", [](PhysicsScene& s) { s.Static("Target", {0, 0}, {1, 1}); },
         [&](PhysicsScene& s) { object(s, "Target").GetComponent<BoxCollider2D>()->offset = {3, 0}; }},
        {"circle radius",
         [](PhysicsScene& s) { s.engine->activeScene().CreateGameObject("Target").AddComponent<CircleCollider2D>().radius = 1; },
         [&](PhysicsScene& s) { object(s, "Target").GetComponent<CircleCollider2D>()->radius = 3; }},
        {"static object's position", [](PhysicsScene& s) { s.Static("Target", {0, 0}, {1, 1}); },
         [&](PhysicsScene& s) { object(s, "Target").transform().localPosition = {3, 0, 0}; }},
        {"body's position", [](PhysicsScene& s) { s.Kinematic("Target", {0, 0}, {1, 1}); },
         [&](PhysicsScene& s) { object(s, "Target").transform().localPosition = {3, 0, 0}; }},
        {"parent's scale",
         [&](PhysicsScene& s) {
             // The child starts at x = 1, and tripling the parent's scale carries it to 3.
             s.engine->activeScene().CreateGameObject("Parent");
             child(s, "Parent", {1, 0, 0});
         },
         [&](PhysicsScene& s) { object(s, "Parent").transform().localScale = {3, 3, 1}; }},
        {"parent's turn",
         [&](PhysicsScene& s) {
             // The child starts at (0, 3), and a turn of -90 degrees swings it to (3, 0).
             s.engine->activeScene().CreateGameObject("Parent");
             child(s, "Parent", {0, 3, 0});
         },
         [&](PhysicsScene& s) { object(s, "Parent").transform().localRotation = Quaternion::Euler(0, 0, -90); }},
        {"collider's place on its body",
         [&](PhysicsScene& s) {
             // The target's collider belongs to the parent's body here, so its place on that body
             // changes while the body stays put.
             s.Kinematic("Body", {0, 0}, {1, 1});
             child(s, "Body", {0, 0, 0});
         },
         [&](PhysicsScene& s) { s.engine->activeScene().Find("Body/Target")->transform().localPosition = {3, 0, 0}; }},
        {"body's scale",
         [&](PhysicsScene& s) {
             // The body's own box is tiny. Scaled by 3 it still reaches only 0.3 from the centre,
             // so the probe finds the child alone.
             s.Kinematic("Body", {0, 0}, {0.2f, 0.2f});
             child(s, "Body", {1, 0, 0});
         },
         [&](PhysicsScene& s) { object(s, "Body").transform().localScale = {3, 3, 1}; }},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        s.physics().SetGravity({0, 0});
        c.build(s);
        // Puts the built objects through a step before the first probe, so the edit meets a world
        // that is already in use.
        s.Steps(1);
        ASSERT_TRUE(s.physics().OverlapCircleAll({3, 0}, 0.2f).empty()) << c.edit;
        c.change(s);
        const auto found = Names(s.physics().OverlapCircleAll({3, 0}, 0.2f));
        // No step runs between the edit and this query.
        EXPECT_EQ(found, std::vector<std::string>{"Target"}) << c.edit;
        // And the step after reads the same.
        s.Steps(1);
        EXPECT_EQ(Names(s.physics().OverlapCircleAll({3, 0}, 0.2f)), std::vector<std::string>{"Target"}) << c.edit;
    }
}
