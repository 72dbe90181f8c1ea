/*
 * Runs app::CheckLevels over a tree of assets and examines the list it returns, in which each
 * problem pairs an asset path with a message. The game's own assets must give an empty list, while
 * the fixture assets must give the faults planted in them. The last test also loads one faulty
 * scene through an engine, to show that loading stops at a fault where the checker goes on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/common/LevelChecker.h"
#include "tests/support/TestEngine.h"

// Every scene of the game loads with no warning and runs a few hundred frames cleanly.
TEST(LevelCheck, EveryGameSceneIsClean) {
    auto problems = app::CheckLevels({FROSTBOUND_ASSET_ROOT, 300});
    // ADD_FAILURE doesn't end the test, so one run lists every problem rather than the first.
    for (const auto& p : problems) ADD_FAILURE() << p.asset << ": " << p.message;
}

TEST(LevelCheck, ReportsBrokenAssetsAndMissingLevelObjects) {
    auto problems = app::CheckLevels({testing_support::FixtureAssets(), 5});
    // The asset path must match exactly but the message only in part, so the text around a
    // fragment can change freely.
    auto reported = [&](const std::string& asset, const std::string& fragment) {
        for (const auto& p : problems)
            if (p.asset == asset && p.message.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(reported("prefabs/Loop.json", "contains itself"));
    EXPECT_TRUE(reported("scenes/Yard.json", "a level needs an object tagged \"Player\""));
    EXPECT_TRUE(reported("scenes/Hall.json", "a level needs an object tagged \"Player\""));
    EXPECT_FALSE(reported("scenes/Hall.json", "must be named")) << "Hall's controller object is named right";
}

// Cellar has three faults that do not depend on each other, Crooked two: the checker names each,
// and the game still refuses the scene at the first.
TEST(LevelCheck, ListsEveryProblemOfASceneNotOnlyTheFirst) {
    std::vector<std::string> cellar, crooked;
    for (const auto& p : app::CheckLevels({testing_support::FixtureAssets(), 5})) {
        if (p.asset == "scenes/Cellar.json") cellar.push_back(p.message);
        if (p.asset == "prefabs/Crooked.json") crooked.push_back(p.message);
    }
    const char* expected[] = {
        "object 'Barrel', field 'AudioSource.volum': unknown field 'volum' of AudioSource",
        "object 'Eye', field 'FollowCamera.follow': dangling reference 'Nowhere'",
        "levels/Cellar.tmj: object 'Crate lamp', field 'volume': unknown property 'volume'",
    };
    // The count and the fragments work together: the loop below proves each fault is listed, and
    // the size of three leaves no room for an extra one. The map's fault, in levels/Cellar.tmj, is
    // also filed under the scene that uses it.
    EXPECT_EQ(cellar.size(), std::size(expected)) << "nothing else is wrong with it";
    for (const char* fault : expected) {
        bool listed = false;
        for (const std::string& message : cellar) listed = listed || message.find(fault) != std::string::npos;
        EXPECT_TRUE(listed) << fault;
    }

    // Compares whole messages in order, so a change of wording or of the order of fields fails
    // here.
    EXPECT_EQ(crooked, (std::vector<std::string>{"object 'Crooked', field 'tag': unknown tag 'Plyer'",
                                                 "object 'Crooked', field 'AudioSource.volume': expected a number"}));

    auto e = testing_support::MakeTestEngine();
    EXPECT_FALSE(e->sceneManager.LoadSceneNow("Cellar"));
    EXPECT_TRUE(e->log.Contains("scene: cannot load 'Cellar': scenes/Cellar.json: object 'Barrel'")) << e->log.Lines().back().text;
}
