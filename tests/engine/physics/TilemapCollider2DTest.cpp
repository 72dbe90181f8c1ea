/*
 * Builds tile colliders from rows of text and checks their outline loops, how a box slides over
 * them and what overlap queries see. Tiles places each grid in a fresh PhysicsScene, so no state
 * passes from one check to the next. Outlines are judged by corner count and by the sign
 * SignedArea gives them, the rest by body positions and query results.
 */
#include <gtest/gtest.h>

#include "engine/physics/TilemapCollider2D.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using testing_support::BodyOf;
using testing_support::PhysicsScene;
using testing_support::Pos;

namespace {

// Shoelace sum with y pointing up: a counter-clockwise loop comes out positive, a clockwise one
// negative. The modulo joins the last point to the first. A unit square walked counter-clockwise
// sums to 2 and returns 1.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - u.y * v.x;
    }
    return a * 0.5f;
}

// The first text row is the highest row of cells, hence h - 1 - row: of three rows, the first
// fills y = 2. The width comes from that row, so there must be one and the others must be as long.
TilemapCollider2D& Tiles(PhysicsScene& s, const std::vector<std::string>& rowsTopFirst) {
    GameObject& go = s.engine->activeScene().CreateGameObject("Tiles");
    go.layer = 7;
    auto& tiles = go.AddComponent<TilemapCollider2D>();
    const int h = static_cast<int>(rowsTopFirst.size()), w = static_cast<int>(rowsTopFirst[0].size());
    tiles.SetSize(w, h);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) tiles.SetSolid(x, h - 1 - row, rowsTopFirst[static_cast<size_t>(row)][static_cast<size_t>(x)] == '#');
    return tiles;
}

}  // namespace

TEST(TilemapCollider, OutlinesMergeStraightRunsAndKeepRegionsApart) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<int> cornersPerLoop;  // positive: round solid (counter-clockwise), negative: round a hole
    };
    for (const Case& c : {Case{{"########################################"}, {4}},
                          Case{{"#...", "####"}, {6}},
                          Case{{".#", "#."}, {4, 4}},  // touching only at a corner: two loops
                          Case{{"###", "#.#", "###"}, {4, -4}},
                          Case{{"##..##"}, {4, 4}}}) {
        PhysicsScene s;
        auto& tiles = Tiles(s, c.rows);
        std::vector<int> got;
        for (const auto& loop : tiles.outlines())
            got.push_back(SignedArea(loop) > 0 ? static_cast<int>(loop.size()) : -static_cast<int>(loop.size()));
        // The order of the loops is left open, so both lists are sorted before they are compared.
        std::sort(got.begin(), got.end());
        std::vector<int> want = c.cornersPerLoop;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.rows[0];
    }
}

TEST(TilemapCollider, BoxSlidesAlongALongTileFloorWithoutCatching) {
    PhysicsScene s;
    auto& tiles = Tiles(s, {std::string(60, '#')});
    tiles.SetLayout({1, 1}, {-5, -1});  // the floor's top is at y = 0
    GameObject& box = s.Dynamic("Box", {0, 0.5f}, {1, 1});
    box.GetComponent<Collider2D>()->friction = 0;
    tiles.friction = 0;
    s.Steps(5);
    const float rest = Pos(box).y;  // Box2D keeps a skin of about 0.015 between resting shapes
    EXPECT_NEAR(rest, 0.5f, 0.02f);
    BodyOf(box).SetVelocity({8, 0});
    float lowest = 10, highest = -10, slowest = 100;
    for (int i = 0; i < 250; ++i) {  // 5 s at 8 units/s: 40 tile seams
        s.Steps(1);
        lowest = std::min(lowest, Pos(box).y);
        highest = std::max(highest, Pos(box).y);
        slowest = std::min(slowest, BodyOf(box).velocity().x);
    }
    // The floor ends at x = 55, so the box is still on it here.
    EXPECT_NEAR(Pos(box).x, 40.0f, 0.1f);
    EXPECT_GT(slowest, 7.99f);
    EXPECT_GT(lowest, rest - 0.002f);
    EXPECT_LT(highest, rest + 0.002f);
}

TEST(TilemapCollider, RebuildsWhenCellsChange) {
    PhysicsScene s;
    auto& tiles = Tiles(s, {"####"});
    s.Steps(1);
    EXPECT_EQ(s.physics().OverlapCircleAll({3.5f, 0.5f}, 0.1f).size(), 1u);
    tiles.SetSolid(3, 0, false);
    // No step runs between the change and this query, so the new shape must already count. The
    // solid now ends at x = 3.
    EXPECT_TRUE(s.physics().OverlapCircleAll({3.5f, 0.5f}, 0.1f).empty());
    EXPECT_EQ(s.physics().OverlapCircleAll({2.5f, 0.5f}, 0.1f).size(), 1u);   // inside the solid
    EXPECT_EQ(s.physics().OverlapCircleAll({2.95f, 1.05f}, 0.1f).size(), 1u);  // across the outline
    EXPECT_TRUE(s.physics().OverlapCircleAll({3.15f, 0.5f}, 0.1f).empty());
}

TEST(TilemapCollider, AHoleInTheTilesIsEmptyForQueries) {
    PhysicsScene s;
    Tiles(s, {"#####", "#...#", "#...#", "#####"});
    EXPECT_EQ(s.physics().OverlapCircleAll({0.5f, 0.5f}, 0.1f).size(), 1u);
    // The hole spans x 1 to 4 and y 1 to 3, so the circle touches no edge; a hit would mean the
    // hole was filled in.
    EXPECT_TRUE(s.physics().OverlapCircleAll({2.5f, 2.0f}, 0.3f).empty());
}
