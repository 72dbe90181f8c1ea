#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/common/LevelChecker.h"
#include "tests/support/TestEngine.h"

// Every scene of the game loads with no warning and runs a few hundred frames cleanly.
TEST(LevelCheck, EveryGameSceneIsClean) {
    auto problems = app::CheckLevels({FROSTBOUND_ASSET_ROOT, 300});
    for (const auto& p : problems) ADD_FAILURE() << p.asset << ": " << p.message;
}

TEST(LevelCheck, ReportsBrokenAssetsAndMissingLevelObjects) {
    auto problems = app::CheckLevels({testing_support::FixtureAssets(), 5});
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
