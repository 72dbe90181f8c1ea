/*
 * Checks how a loot table turns weights into bands of a roll, which rows then drop, and where the
 * copies land. Dropper fills the table with templates named by row number and runs one frame,
 * after which the bands can be read. Each call to Drop makes one roll's worth of loot, notes the
 * names and clears the field for the next. As the roll is random, the outcome test repeats drops
 * and compares the whole set of results seen.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/mechanics/world/LootBoxSystem.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

// A row written as {30} has weight 30 and drops one copy; {10, 2} drops two.
struct Row {
    float weight;
    int copies = 1;
};

// A dropper whose rows drop templates named Row0, Row1, ...; the test reads which ones came.
struct Dropper {
    std::unique_ptr<Engine> e = MakeTestEngine();
    Scene templates{*e, "templates", Scene::Kind::TEMPLATES};
    LootBoxSystem* loot = nullptr;

    Dropper(std::vector<Row> rows, bool uniqueItem) {
        GameObject& go = e->activeScene().CreateGameObject("Dropper");
        loot = &go.AddComponent<LootBoxSystem>();
        loot->uniqueItem = uniqueItem;
        for (size_t i = 0; i < rows.size(); ++i) {
            ItemToSpawn item;
            // The row number in the name is what lets a test tell from a clone which row it came
            // from.
            item.item = templates.CreateGameObject("Row" + std::to_string(i));
            item.spawnRate = rows[i].weight;
            item.sizeOfDrops = rows[i].copies;
            loot->itemToSpawn.push_back(item);
        }
        e->Frame(FRAME);
    }
    // The prefix keeps out the dropper itself and a drop point, which are root objects too. The
    // pointers hold only until the drops are destroyed.
    std::vector<GameObject*> Drops() const {
        std::vector<GameObject*> found;
        for (GameObject* root : e->activeScene().rootObjects())
            if (root->name().starts_with("Row")) found.push_back(root);
        return found;
    }
    // One drop, as the names of what came (repeats included), then cleared away.
    std::multiset<std::string> Drop() {
        loot->Spawnner();
        std::multiset<std::string> names;
        for (GameObject* drop : Drops()) {
            // The name is copied before the object goes. A multiset keeps repeats, so two copies
            // of a row count as two.
            names.insert(drop->name());
            e->Destroy(*drop);
        }
        // Lets the destruction finish, so the next call does not count these drops again.
        e->Frame(FRAME);
        return names;
    }
};

using Names = std::multiset<std::string>;

}  // namespace

TEST(LootBoxSystem, BandsRunOnFromEachOther) {
    struct Case {
        std::vector<float> weights;
        // A band starts at the sum of the weights before it and ends at that start plus its own
        // weight minus 1: 50, 30 and 20 give 0-49, 50-79 and 80-99. After 12.5 the next band
        // starts at 12.5, so a roll of 12 lies between 11.5 and 12.5 and is in neither.
        std::vector<std::pair<float, float>> bands;
    };
    const Case cases[] = {
        {{50, 30, 20}, {{0, 49}, {50, 79}, {80, 99}}},
        {{12.5f, 10}, {{0, 11.5f}, {12.5f, 21.5f}}},  // fractions leave gaps no whole roll falls in
        {{0, 40}, {{0, -1}, {0, 39}}},                // a weightless row has no band
    };
    for (const Case& c : cases) {
        std::vector<Row> rows;
        for (float w : c.weights) rows.push_back({w});
        Dropper d(rows, true);
        for (size_t i = 0; i < c.bands.size(); ++i) {
            EXPECT_FLOAT_EQ(d.loot->itemToSpawn[i].minSpawnProb, c.bands[i].first) << "row " << i;
            EXPECT_FLOAT_EQ(d.loot->itemToSpawn[i].maxSpawnProb, c.bands[i].second) << "row " << i;
        }
    }
}

// With uniqueItem, rows drop in order until one has the roll in its band, and that row still
// drops. For weights 30 and 30, a roll of 10 gives Row0 alone, while 45 passes Row0, drops it, and
// stops at Row1. A roll of 80 is in no band, so both drop as well.
TEST(LootBoxSystem, RowsDropUpToTheFirstBandHoldingTheRoll) {
    struct Case {
        std::vector<Row> rows;
        bool uniqueItem;
        std::set<Names> outcomes;  // every one of them turns up, and nothing else
        const char* what;
    };
    const Case cases[] = {
        {{{100}, {100}}, true, {{"Row0"}}, "the first band holds every roll"},
        {{{30}, {30}}, true, {{"Row0"}, {"Row0", "Row1"}}, "0-29 stops at the first row; any other roll drops both"},
        {{{0}, {50}}, true, {{"Row0", "Row1"}}, "a weightless row always drops and never stops the drop"},
        {{{10, 2}, {90, 3}, {50, 0}}, false, {{"Row0", "Row0", "Row1", "Row1", "Row1"}}, "without uniqueItem every row drops its copies"},
    };
    for (const Case& c : cases) {
        Dropper d(c.rows, c.uniqueItem);
        std::set<Names> seen;
        // Enough rounds to see every outcome: with even rolls, the rarer one, at 30 in 100, is
        // missed with a chance of 0.7 to the power of 100.
        for (int i = 0; i < 100; ++i) seen.insert(d.Drop());
        EXPECT_EQ(seen, c.outcomes) << c.what;
    }
}

TEST(LootBoxSystem, DropsLandNearTheDropPointAtDepthZero) {
    Dropper d({{100, 50}}, false);
    GameObject& point = d.e->activeScene().CreateGameObject("DropPoint");
    // The point's depth of 5 is there to show that drops do not take it over but land at 0.
    point.transform().localPosition = {3, 2, 5};
    d.loot->dropPoint = &point.transform();
    d.loot->Spawnner();
    const auto drops = d.Drops();
    ASSERT_EQ(drops.size(), 50u);
    float farthest = 0;
    for (GameObject* drop : drops) {
        const Vector3 at = drop->transform().position();
        EXPECT_EQ(at.z, 0);
        farthest = std::max(farthest, Vector2(at.x - 3, at.y - 2).magnitude());
    }
    // The small margin allows for float rounding at the edge of the 0.2 radius.
    EXPECT_LE(farthest, 0.2f + 1e-5f);
    EXPECT_GT(farthest, 0.1f) << "spread over the circle, not piled on the point";

    Dropper own({{100, 5}}, false);
    // Moved after the first frame, so the drop has to use the position at the time of the call.
    // The distances below are taken from (-1, 4), hence x + 1.
    own.loot->transform().SetPosition({-1, 4, 0});
    own.loot->Spawnner();
    for (GameObject* drop : own.Drops())
        EXPECT_LE(Vector2(drop->transform().position().x + 1, drop->transform().position().y - 4).magnitude(), 0.2f + 1e-5f)
            << "without a drop point, around the dropper";
}
