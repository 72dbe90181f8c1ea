#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "game/progress/BestTime.h"
#include "tests/support/SimRunner.h"

using testing_support::ShellQuoted;
using testing_support::Sim;

// The whole game in one run: Play on the main menu, the intro skipped, the four levels played to
// their exits with every diamond, the outro skipped, and back on the main menu with every level
// done and timed.
TEST(WholeGame, PlaysFromTheMenuThroughEveryLevelAndBack) {
    const std::filesystem::path save = std::filesystem::temp_directory_path() / ("frostbound-whole-game-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(save);
    const std::string script = std::string(FROSTBOUND_SOURCE_DIR) + "/tests/fixtures/input/WholeGame.input";
    // Room for four levels of up to 4,000 frames each, the menu and the skipped videos.
    auto run = Sim("--scene MainMenuScene --frames 18000 --input " + ShellQuoted(script) + " --save " + ShellQuoted(save.string()));
    std::filesystem::remove(save);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.summary["scene"], "MainMenuScene");
    const auto& store = run.summary["store"];
    for (const char* done : {"levelOneDone", "levelTwoDone", "levelThreeDone", "levelFourDone"}) EXPECT_EQ(store.value(done, 0), 1) << done;
    for (const char* level : {"Tutorial_level_winter", "CaveLevel", "Second_level_winter", "DungeonLevel"}) {
        const std::string key = std::string(level) + "time";
        ASSERT_TRUE(store.contains(key)) << key;
        EXPECT_TRUE(BestTime::Parse(store[key].get<std::string>())) << key;
    }
    for (const char* diamonds : {"levelOneNumberOfDiamonds", "levelTwoNumberOfDiamonds", "levelThreeNumberOfDiamonds", "levelFourNumberOfDiamonds"})
        EXPECT_EQ(store.value(diamonds, 0), 3) << diamonds << ": the run finds every diamond";
    EXPECT_GT(store.value("numberOfCoins", 0), 0);
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
}
