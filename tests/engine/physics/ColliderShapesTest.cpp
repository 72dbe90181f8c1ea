/*
 * Runs each ground shape through the same experiment in a fresh scene: a case's function builds
 * the ground, a ball of radius 0.5 falls on it, and the resting height is compared with the
 * expected one. A second test feeds in shapes too thin to build and checks that they are logged
 * and stay out of the world. Both go through PhysicsScene, whose Steps call is what turns
 * component data into simulated motion.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using testing_support::PhysicsScene;
using testing_support::Pos;

// A ball dropped at x = 0 onto each kind of ground: where it comes to rest says which side of the
// shape is solid and that concave outlines were split correctly.
TEST(ColliderShapes, GroundOfEveryKindHoldsABallFromTheSolidSide) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> build;
        float restY;  // NAN: falls through
    };
    // Same segment, opposite order. For an open chain the order picks the solid side: right to
    // left holds the ball, left to right lets it through.
    const std::vector<Vector2> leftToRight{{-5, 0}, {5, 0}}, rightToLeft{{5, 0}, {-5, 0}};
    // A cup with walls one unit thick and its inner floor at y = 0. Filling in the notch would
    // stop the ball on the rims' level, near 2.5 instead of 0.5.
    const std::vector<Vector2> cup{{-3, -1}, {3, -1}, {3, 2}, {2, 2}, {2, 0}, {-2, 0}, {-2, 2}, {-3, 2}};
    const std::vector<Case> cases{
        {"edge", [&](GameObject& g) { g.AddComponent<EdgeCollider2D>().points = leftToRight; }, 0.5f},
        {"chain solid above", [&](GameObject& g) { g.AddComponent<ChainCollider2D>().points = rightToLeft; }, 0.5f},
        {"chain solid below", [&](GameObject& g) { g.AddComponent<ChainCollider2D>().points = leftToRight; }, NAN},
        {"mirrored chain keeps its side", [&](GameObject& g) {
             // The mirror turns right to left into left to right, which alone would open the upper
             // side, so the collider has to make up for the flip.
             g.transform().localScale = {-1, 1, 1};
             g.AddComponent<ChainCollider2D>().points = rightToLeft;
         }, 0.5f},
        {"closed chain", [&](GameObject& g) {
             auto& c = g.AddComponent<ChainCollider2D>();
             c.points = {{-4, -1}, {4, -1}, {4, 0}, {-4, 0}};
             c.loop = true;
         }, 0.5f},
        {"concave polygon", [&](GameObject& g) { g.AddComponent<PolygonCollider2D>().points = cup; }, 0.5f},
        {"mirrored concave polygon", [&](GameObject& g) {
             g.transform().localScale = {-1, 1, 1};
             g.AddComponent<PolygonCollider2D>().points = cup;
         }, 0.5f},
        {"raised by offset", [&](GameObject& g) {
             auto& e = g.AddComponent<EdgeCollider2D>();
             e.points = leftToRight;
             e.offset = {0, 1};
         }, 1.5f},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        c.build(s.engine->activeScene().CreateGameObject("Ground"));
        GameObject& ball = s.engine->activeScene().CreateGameObject("Ball");
        ball.transform().SetPosition({0, 4, 0});
        ball.AddComponent<Rigidbody2D>();
        ball.AddComponent<CircleCollider2D>().radius = 0.5f;
        // Three seconds. The fall from 4 to 0.5 takes about 0.85, which leaves time to settle.
        s.Steps(150);
        // NAN compares unequal to everything, itself included, hence isnan.
        if (std::isnan(c.restY)) {
            EXPECT_LT(Pos(ball).y, -2.0f) << c.name;
        } else {
            EXPECT_NEAR(Pos(ball).y, c.restY, 0.02f) << c.name;
            EXPECT_NEAR(Pos(ball).x, 0.0f, 0.05f) << c.name;
        }
    }
}

TEST(ColliderShapes, DegenerateShapesAreSkippedWithAWarning) {
    PhysicsScene s;
    auto warnings = [&] {
        std::vector<std::string> out;
        for (const LogLine& l : s.engine->log.Lines())
            if (l.level == LogLevel::WARNING) out.push_back(l.text);
        return out;
    };
    GameObject& flat = s.engine->activeScene().CreateGameObject("Flat");
    // Three points on one line enclose no area.
    flat.AddComponent<PolygonCollider2D>().points = {{0, 0}, {1, 0}, {2, 0}};
    GameObject& dot = s.engine->activeScene().CreateGameObject("Dot");
    // Both points coincide, so the chain has no length.
    dot.AddComponent<ChainCollider2D>().points = {{0, 0}, {0, 0}};
    s.Steps(1);
    const auto said = warnings();
    // An assert, because the lines after it index both entries.
    ASSERT_EQ(said.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(said[0].rfind("physics: Flat: ", 0), 0u) << said[0];
    EXPECT_EQ(said[1].rfind("physics: Dot: ", 0), 0u) << said[1];
    // The circle is centred on the flat polygon's own line, so a shape built from it would be
    // found.
    EXPECT_TRUE(s.physics().OverlapCircleAll({1, 0}, 0.5f).empty());
    s.Steps(3);
    EXPECT_EQ(warnings().size(), 2u);  // said once, not every step
}
