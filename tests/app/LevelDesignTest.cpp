/*
 * Tests the design rules for levels by altering a sound scene in memory and passing it to
 * app::CheckLevelDesign. A table pairs each alteration with a fragment of the one problem it
 * should cause, or with null when the level should still pass. A second test goes through
 * app::CheckLevels instead, to show that the rules reach a scene only when its name is in the
 * given chain.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/common/LevelChecker.h"
#include "app/common/LevelDesignChecks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/FollowCamera.h"
#include "game/mechanics/world/CollectibleItem.h"
#include "game/mechanics/world/DeathZone.h"
#include "game/progress/NextLevel.h"
#include "tests/support/TestEngine.h"

namespace {

using Platformer::Mechanics::CollectibleItem;

// Throws on an unknown name, so a renamed fixture object fails the test with that name in the
// message instead of a null dereference.
engine::GameObject& Object(engine::Scene& scene, const char* name) {
    engine::GameObject* object = scene.Find(name);
    if (!object) throw std::runtime_error(std::string("no object ") + name);
    return *object;
}

// Relies on the fixture's Camera object carrying a FollowCamera.
engine::FollowCamera& Follow(engine::Scene& scene) { return *Object(scene, "Camera").GetComponent<engine::FollowCamera>(); }

struct DesignCase {
    const char* what;
    // Alters the loaded scene in place, before the rules are checked.
    std::function<void(engine::Scene&)> change;
    /// A fragment of the one problem reported; null when the level is still sound.
    const char* fault;
};

}  // namespace

// Outpost is a sound little level: three diamonds, one exit, the camera kept to its 24×14 map and
// a pit zone under the whole width. Each case breaks one rule, or bends one within what is allowed.
TEST(LevelDesign, EachRuleFailsOnALevelThatBreaksIt) {
    // Inactive objects don't count: switching off one of three diamonds must give "has 2". Camera
    // bounds have a small tolerance: at 16 pixels a unit, 24.03 lies 0.03 × 16 = 0.48 pixel past
    // the map's edge and passes, while 25 is a whole unit over and fails.
    const DesignCase cases[] = {
        {"as built", [](engine::Scene&) {}, nullptr},
        {"two diamonds", [](engine::Scene& s) { Object(s, "Diamond 2").SetActive(false); }, "has 2"},
        {"four diamonds",
         [](engine::Scene& s) {
             // The spawn point serves as a carrier for a fourth diamond; the level's own three
             // stay as they are.
             Object(s, "SpawnPoint").AddComponent<CollectibleItem>().collectibleType = CollectibleItem::CollectibleTypes::DIAMOND;
         },
         "has 4"},
        {"no exit", [](engine::Scene& s) { Object(s, "Exit").SetActive(false); }, "one exit (NextLevel); this one has 0"},
        {"two exits", [](engine::Scene& s) { Object(s, "SpawnPoint").AddComponent<NextLevel>(); }, "this one has 2"},
        {"camera free", [](engine::Scene& s) { Follow(s).confineToBounds = false; }, "not confined"},
        {"camera bounds past the map", [](engine::Scene& s) { Follow(s).boundsMax = {25, 14}; }, "are not the map's area"},
        {"camera bounds short of the map", [](engine::Scene& s) { Follow(s).boundsMin = {0, 1}; }, "are not the map's area"},
        {"camera bounds half a pixel off", [](engine::Scene& s) { Follow(s).boundsMax = {24.03f, 14}; }, nullptr},
        {"no death zone", [](engine::Scene& s) { Object(s, "Pit").SetActive(false); }, "needs a death zone"},
        {"death zone short of the right edge",
         [](engine::Scene& s) { Object(s, "Pit").GetComponent<engine::BoxCollider2D>()->size = {20, 2}; }, "leave a gap"},
        {"death zone reaching into the ground", [](engine::Scene& s) { Object(s, "Pit").transform().SetPosition({12, 0.5f, 0}); },
         "no death zone lies under the map"},
        {"death zone far below", [](engine::Scene& s) { Object(s, "Pit").transform().SetPosition({12, -20, 0}); },
         "no death zone lies under the map"},
        {"death zone in two halves",
         [](engine::Scene& s) {
             // Boxes are centred on their objects, so a width of 12 at x = 6 covers 0 to 12 and
             // the same width at x = 18 covers 12 to 24. They meet at 12 and leave no gap under
             // the 24-wide map. The second lies half a unit lower, which shows that the halves
             // needn't be level with each other.
             engine::GameObject& pit = Object(s, "Pit");
             pit.GetComponent<engine::BoxCollider2D>()->size = {12, 2};
             pit.transform().SetPosition({6, -1, 0});
             auto& second = s.CreateGameObject("Pit 2");
             second.transform().SetPosition({18, -1.5f, 0});
             second.AddComponent<engine::BoxCollider2D>().size = {12, 2};
             second.AddComponent<Platformer::Mechanics::DeathZone>();
         },
         nullptr},
    };
    for (const DesignCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine and a newly loaded scene for each case keep one alteration from reaching
        // the next.
        auto e = testing_support::MakeTestEngine();
        std::unique_ptr<engine::Scene> scene = e->assets.LoadScene("Outpost");
        ASSERT_TRUE(scene);
        c.change(*scene);
        const std::vector<std::string> problems = app::CheckLevelDesign(*scene);
        if (!c.fault) {
            // The streamed text is evaluated only when the expectation fails, that is when the
            // list has an entry, so front() is valid here.
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        // Exactly one problem is wanted, so breaking one rule must not set off another. The list
        // can be empty when this fails, hence the check before front(). A failure here ends the
        // whole test, and the cases after it don't run.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "nothing reported" : problems.front());
        EXPECT_NE(problems.front().find(c.fault), std::string::npos) << problems.front();
    }
}

// The checker holds the scenes it is told are chain levels to the rules, and no others.
TEST(LevelDesign, TheCheckerAppliesTheRulesToTheChainLevelsOnly) {
    // Counts only Yard's messages about diamonds, because the fixtures have other faults that are
    // reported whatever the chain holds. The chain takes the bare scene name, while problems carry
    // the asset path.
    auto yardProblems = [](std::vector<std::string> chain) {
        app::LevelCheckOptions options{testing_support::FixtureAssets(), 2, std::move(chain)};
        int count = 0;
        for (const app::LevelProblem& p : app::CheckLevels(options))
            if (p.asset == "scenes/Yard.json" && p.message.find("diamonds") != std::string::npos) ++count;
        return count;
    };
    EXPECT_EQ(yardProblems({}), 0);
    EXPECT_EQ(yardProblems({"Yard"}), 1) << "Yard has no diamonds";
}
