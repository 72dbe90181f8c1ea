#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/InputFeed.h"
#include "tests/support/TestEngine.h"
#include "game/GameControls.h"

using testing_support::FRAME;

namespace {

// Every scene file of the game, as it is now: scenes added later are in without a change here.
std::vector<std::string> GameScenes() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FROSTBOUND_ASSET_ROOT) / "scenes"))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Each scene is loaded after each other one and after itself, the way level exits, death to the
// menu and the menu to a level go: asked for during a frame, swapped at its end, with the player
// running. Under the sanitizers this finds whatever an engine module or a behaviour keeps of a
// scene that is gone.
TEST(SceneChange, EverySceneLoadsAfterEveryOther) {
    const std::vector<std::string> scenes = GameScenes();
    ASSERT_GE(scenes.size(), 2u);
    auto e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    auto& feed = e->AddModule<testing_support::InputFeed>(e->input);
    size_t seen = 0;
    auto newProblems = [&] {
        std::string found;
        for (; seen < e->log.Lines().size(); ++seen)
            if (e->log.Lines()[seen].level != engine::LogLevel::INFO) found += e->log.Lines()[seen].text + "\n";
        return found;
    };
    auto enter = [&](const std::string& name) {
        ASSERT_TRUE(e->sceneManager.LoadScene(name)) << name;
        e->Frame(FRAME);
        ASSERT_EQ(e->activeScene().name(), name);
        feed.Press(Platformer::Controls::RIGHT);
        e->RunFrames(4, FRAME);
        feed.Release(Platformer::Controls::RIGHT);
        e->RunFrames(2, FRAME);
    };
    for (const std::string& from : scenes)
        for (const std::string& to : scenes) {
            SCOPED_TRACE(from + " then " + to);
            enter(from);
            enter(to);
            EXPECT_EQ(newProblems(), "");
        }
}
