#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "game/progress/BestTime.h"
#include "tests/support/SimRunner.h"

using testing_support::ShellQuoted;
using testing_support::Sim;

namespace {

struct LevelRun {
    const char* scene;
    const char* doneKey;
    const char* next;
    int frames = 4000;
};

void PrintTo(const LevelRun& level, std::ostream* out) { *out << level.scene; }

std::string Script(const std::string& name) { return std::string(FROSTBOUND_SOURCE_DIR) + "/tests/fixtures/input/" + name + ".input"; }

class EachLevel : public testing::TestWithParam<LevelRun> {};

}  // namespace

// Each level's committed script plays it to its exit on a fresh save: the level is marked done, its
// best time and the coins collected are kept, and the chain has moved on.
TEST_P(EachLevel, ItsScriptCompletesItOnAFreshSave) {
    const LevelRun level = GetParam();
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("frostbound-level-" + std::string(level.scene) + "-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(save);
    auto run = Sim(std::string("--scene ") + level.scene + " --frames " + std::to_string(level.frames) + " --input " +
                   ShellQuoted(Script(level.scene)) + " --save " + ShellQuoted(save.string()));
    std::filesystem::remove(save);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.summary["scene"], level.next) << run.out;
    const auto& store = run.summary["store"];
    EXPECT_EQ(store.value(level.doneKey, 0), 1);
    ASSERT_TRUE(store.contains(std::string(level.scene) + "time"));
    EXPECT_TRUE(BestTime::Parse(store[std::string(level.scene) + "time"].get<std::string>()));
    EXPECT_GT(store.value("numberOfCoins", 0), 0) << "the run picks up coins on the way";
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Chain, EachLevel,
                         testing::Values(LevelRun{"Tutorial_level_winter", "levelOneDone", "CaveLevel"},
                                         LevelRun{"CaveLevel", "levelTwoDone", "Second_level_winter"},
                                         LevelRun{"Second_level_winter", "levelThreeDone", "DungeonLevel", 3000},
                                         // The king's fight takes its time and the outro runs 16 s after it: by frame
                                         // 4,600 the outro has played and returned to the menu.
                                         LevelRun{"DungeonLevel", "levelFourDone", "MainMenuScene", 4600}),
                         [](const testing::TestParamInfo<LevelRun>& info) { return std::string(info.param.scene); });
