/*
 * Checks what leaving a level saves, which scene follows, and how the level timer runs. Level
 * builds a small scene on a hand-moved clock; FinishAfter advances that clock, runs a frame so the
 * timer sees it, and then calls NextLevel. NextLevel writes to the settings store at once but only
 * queues the scene load, which the next frame carries out. Tests therefore read the store directly
 * after the exit and the active scene one frame later.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/progress/SceneController.h"
#include "game/progress/StopWatch.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WavBytes.h"

using namespace engine;
using namespace std::chrono;
using Platformer::Mechanics::GameController;
using Platformer::Mechanics::PlayerController;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

// A level in code with a player, a game controller, a scene controller and a timer, on a clock the
// test moves by hand. The scenes of the chain exist as empty scenes, so a load can be seen.
struct Level {
    // Owns the scene, so the raw pointers below are valid only as long as this engine lives and
    // its first scene stays loaded.
    std::unique_ptr<Engine> e;
    system_clock::time_point now = system_clock::time_point{} + hours(24 * 365 * 50);
    SceneController* scenes = nullptr;
    StopWatch* watch = nullptr;
    PlayerController* player = nullptr;
    Text* timerLabel = nullptr;

    explicit Level(const char* sceneName, std::string settings = ":memory:") : e(MakeTestEngine(testing_support::FixtureAssets(), settings)) {
        // The clock reads now through this, so a Level must stay at its address; a copied or moved
        // one would leave the engine reading the old object.
        e->time.SetWallClock([this] { return now; });
        for (const char* name : {SceneController::mainMenuScene, SceneController::levelOneScene, SceneController::levelTwoScene,
                                 SceneController::levelThreeScene, SceneController::levelFourScene, SceneController::outroScene})
            e->sceneManager.Register(name, [](Scene&) {});
        Scene& s = e->activeScene();
        GameObject& gc = s.CreateGameObject("GameController");
        gc.AddComponent<GameController>();
        scenes = &gc.AddComponent<SceneController>();
        // The saved keys and the next scene follow from this name, not from the name of the scene
        // that is really active.
        scenes->currentScene = sceneName;
        for (const char* tag : {"CoinText", "DiamondText"}) {
            GameObject& label = s.CreateGameObject(tag);
            label.tag = tag;
            label.AddComponent<Text>();
        }
        GameObject& p = s.CreateGameObject("Player");
        p.tag = "Player";
        player = &p.AddComponent<PlayerController>();
        GameObject& timer = s.CreateGameObject("Timer");
        watch = &timer.AddComponent<StopWatch>();
        GameObject& label = s.CreateGameObject("Label");
        // StopWatch shows its time in this child label, which is where the tests read it.
        label.transform().SetParent(&timer.transform());
        timerLabel = &label.AddComponent<Text>();
        // The timer starts counting in this first frame, before a test moves the clock, so later
        // readings equal exactly the time added to now.
        e->Frame(FRAME);
    }

    // Lets `run` of wall-clock time pass, then finishes the level.
    void FinishAfter(milliseconds run, int coins = 0, int diamonds = 0) {
        now += run;
        e->Frame(FRAME);
        // The counts are set after the frame and right before the exit, so these are the numbers
        // that get saved.
        player->numberOfTokens = coins;
        player->numberOfDiamonds = diamonds;
        scenes->NextLevel();
    }
    SettingsStore& store() { return e->settings(); }
};

}  // namespace

TEST(SceneController, LevelExitSavesProgressAndLoadsTheNextSceneOfTheChain) {
    struct Case { const char* scene; const char* doneKey; const char* next; };
    for (auto c : {Case{"Tutorial_level_winter", "levelOneDone", "CaveLevel"}, Case{"CaveLevel", "levelTwoDone", "Second_level_winter"},
                   Case{"Second_level_winter", "levelThreeDone", "DungeonLevel"}, Case{"DungeonLevel", "levelFourDone", "OutroScene"}}) {
        Level level(c.scene);
        level.FinishAfter(42'380ms, 37, 2);
        EXPECT_EQ(level.store().GetInt(c.doneKey), 1) << c.scene;
        EXPECT_EQ(level.store().GetInt("numberOfCoins"), 37);
        // The best time's key is the scene name with "time" joined on directly, as in
        // "CaveLeveltime".
        EXPECT_EQ(level.store().GetString(std::string(c.scene) + "time"), "42:380");
        level.e->Frame(FRAME);
        EXPECT_EQ(level.e->activeScene().name(), c.next);
    }
}

TEST(SceneController, BestTimeIsReplacedOnlyByAStrictlyFasterRun) {
    struct Case { const char* stored; milliseconds run; const char* kept; };
    // Times must be compared as durations, not as text: "03:40" is 3040 ms, so 3200 ms is slower
    // although "03:200" sorts before it. A run of 61 s must not pass for the "01:00" it would be
    // written as, and a stored text that is no time gives way to the new run.
    for (auto c : {Case{"42:380", 42'380ms, "42:380"}, Case{"42:380", 43'000ms, "42:380"}, Case{"42:380", 41'999ms, "41:999"},
                   Case{"03:40", 3'200ms, "03:40"}, Case{"03:40", 3'039ms, "03:39"}, Case{"59:999", 61'000ms, "59:999"},
                   Case{"not a time", 50'000ms, "50:00"}}) {
        Level level("CaveLevel");
        level.store().SetString("CaveLeveltime", c.stored);
        level.FinishAfter(c.run);
        EXPECT_EQ(level.store().GetString("CaveLeveltime"), c.kept) << c.stored << " vs " << c.run.count() << " ms";
    }
}

TEST(SceneController, DiamondsKeepTheHighestCountAndAKeyOfAnotherKindReadsAsAbsent) {
    Level fewer("CaveLevel");
    // A run with 1 diamond leaves the stored 3 alone, but the level is still marked as done.
    fewer.store().SetInt("levelTwoNumberOfDiamonds", 3);
    fewer.FinishAfter(10s, 0, 1);
    EXPECT_EQ(fewer.store().GetInt("levelTwoNumberOfDiamonds"), 3);
    EXPECT_EQ(fewer.store().GetInt("levelTwoDone"), 1);

    Level more("CaveLevel");
    // Here both keys hold the wrong kind: text where a count belongs and a number where a time
    // belongs. Neither counts as a record, so the run's 2 diamonds and "10:00" replace them.
    more.store().SetString("levelTwoNumberOfDiamonds", "3");
    more.store().SetInt("CaveLeveltime", 5);
    more.FinishAfter(10s, 0, 2);
    EXPECT_EQ(more.store().GetInt("levelTwoNumberOfDiamonds"), 2);
    EXPECT_EQ(more.store().GetString("CaveLeveltime"), "10:00");
}

TEST(SceneController, ExitWritesAreOnDiskBeforeTheNextSceneAndATouchTwiceSavesOnce) {
    const testing_support::TempDir scratch("frostbound-exit-test");
    const std::string path = (scratch.path / "progress.db").string();
    {
        Level level("Tutorial_level_winter", path);
        level.FinishAfter(12'345ms, 5, 1);
        level.scenes->NextLevel();  // the exit touched again in the same frame
        // A second connection to the file sees only what has really been written, while the
        // level's own store is still open.
        SettingsStore reader(path);
        EXPECT_EQ(reader.GetInt("levelOneDone"), 1);
        EXPECT_EQ(reader.GetString("Tutorial_level_wintertime"), "12:345");
        // Had the second touch counted as leaving the following level, its done flag and time
        // would be here.
        EXPECT_FALSE(reader.HasKey("levelTwoDone"));
        EXPECT_FALSE(reader.HasKey("CaveLeveltime"));
        // The load is still waiting, which proves that the writes came before it.
        EXPECT_TRUE(level.e->sceneManager.HasPendingLoad());
    }
}

TEST(SceneController, WithoutAPlayerOrTimerNothingIsSavedAndTheChainIsFollowed) {
    auto e = MakeTestEngine();
    e->sceneManager.Register("Tutorial_level_winter", [](Scene&) {});
    // currentScene is left at its default, and from there the chain leads to the first level.
    SceneController& menu = e->activeScene().CreateGameObject("Menu").AddComponent<SceneController>();
    e->Frame(FRAME);
    menu.NextLevel();
    e->Frame(FRAME);
    EXPECT_FALSE(e->settings().HasKey("numberOfCoins"));
    EXPECT_EQ(e->activeScene().name(), "Tutorial_level_winter");
}

TEST(StopWatch, CountsWallClockThroughPausesAndStopsRedAtTheMinute) {
    Level level("CaveLevel");
    // Game time stands still as in a pause; the timer must go on because it reads the wall clock.
    level.e->time.timeScale = 0;
    level.now += 30s;
    level.e->Frame(FRAME);
    EXPECT_EQ(level.watch->timeElapsed(), BestTime::Duration(30s));
    EXPECT_EQ(level.timerLabel->text, "30:00");

    // The total is now 60'016 ms, just over the limit, and the label drops the whole minute.
    level.now += 30'016ms;
    level.e->Frame(FRAME);
    EXPECT_EQ(level.timerLabel->text, "00:16");  // one frame past the minute before the clamp
    // Only this further frame stops the timer and sets both label and elapsed time to the limit.
    level.e->Frame(FRAME);
    EXPECT_FALSE(level.watch->isRunning());
    EXPECT_EQ(level.timerLabel->text, "59:999");
    EXPECT_EQ(level.timerLabel->color.r, 1);
    EXPECT_EQ(level.timerLabel->color.g, 0);
    EXPECT_EQ(level.watch->timeElapsed(), BestTime::LIMIT);
}
