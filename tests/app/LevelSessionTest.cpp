#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/common/GameEngine.h"
#include "app/common/InputScript.h"
#include "app/common/LevelSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/progress/StopWatch.h"
#include "game/ui/ErrorPanel.h"
#include "tests/support/SimRunner.h"
#include "tests/support/TestEngine.h"

namespace fs = std::filesystem;
using testing_support::FRAME;

namespace {

const fs::path BARE = fs::path(FROSTBOUND_SOURCE_DIR) / "tests/fixtures/assets/levels/Bare.tmj";

std::unique_ptr<engine::Engine> GameEngine() {
    engine::EngineOptions options;
    options.assetRoot = FROSTBOUND_ASSET_ROOT;
    options.settingsPath = ":memory:";
    options.echoLog = false;
    return app::MakeGameEngine(options);
}

ErrorPanel* Panel(engine::Engine& e) {
    auto panels = e.activeScene().FindObjectsOfType<ErrorPanel>();
    return panels.empty() ? nullptr : panels.front();
}

// A designer's copy of the bare map in a folder of its own, outside the assets; it names the
// game's tileset by its full path, as Tiled does across drives.
class DesignerMap {
public:
    DesignerMap() : dir(fs::temp_directory_path() / ("frostbound-level-" + std::to_string(getpid()))) {
        fs::create_directories(dir);
        std::ifstream in(BARE);
        map = engine::Json::parse(in);
        map["tilesets"][0]["source"] = tileset;
        Save();
    }
    ~DesignerMap() { fs::remove_all(dir); }

    void AddObject(engine::Json object) {
        object["id"] = map["nextobjectid"];
        map["nextobjectid"] = map["nextobjectid"].get<int>() + 1;
        for (const char* key : {"width", "height", "rotation"}) object.emplace(key, 0);
        object.emplace("visible", true);
        map["layers"][1]["objects"].push_back(object);
    }
    void Save() const { std::ofstream(file()) << map.dump(1); }
    fs::path file() const { return dir / "Workshop.tmj"; }

    engine::Json map;
    const std::string tileset = (fs::path(FROSTBOUND_ASSET_ROOT) / "art/atlases/tiles.tsj").string();

private:
    fs::path dir;
};

}  // namespace

// A map with only tiles and a spawn point plays as a level: the player starts on the spawn point,
// and the game controller, HUD, touch controls and camera are there and wired to it.
TEST(LevelSession, ABareMapGetsThePlayerHudAndController) {
    auto e = GameEngine();
    app::LevelSession session(*e, BARE.string());
    ASSERT_TRUE(session.Open()) << session.lastError();
    EXPECT_EQ(session.lastError(), "");
    EXPECT_EQ(e->activeScene().name(), "Bare");
    e->RunFrames(60, FRAME);

    engine::GameObject* player = e->FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->transform().position().x, 4);  // the spawn point, 64 px in
    EXPECT_NEAR(player->transform().position().y, 2, 0.1f) << "stands on the ground";
    for (const char* tag : {"HealthBar", "ManaBar", "CoinText", "Joystick", "MainCamera"}) EXPECT_NE(e->FindWithTag(tag), nullptr) << tag;
    ASSERT_TRUE(Platformer::Mechanics::GameController::Instance);
    EXPECT_EQ(Platformer::Mechanics::GameController::Instance->playerController.get(), player->GetComponent<Platformer::Mechanics::PlayerController>());
    ASSERT_NE(Panel(*e), nullptr);
    EXPECT_FALSE(Panel(*e)->IsOpen());
    EXPECT_EQ(e->log.WarningCount(), 0);
}

// F5 reads the map again: an object added in Tiled is there, and the player stays where it stood.
// A map saved broken keeps the level running with the reason on screen; fixed, it reads again.
TEST(LevelSession, ReloadPicksUpEditsKeepsThePlayerAndSurvivesABrokenMap) {
    DesignerMap designer;
    auto e = GameEngine();
    // The reload control pressed on frame 40, as F5 would.
    std::istringstream script("0 right down\n39 right up\n40 reload down\n41 reload up\n");
    e->AddModule<app::InputScriptPlayer>(e->input, app::ParseInputScript(script, "f5", e->input));
    // The device clock moves with the frames, so the run timer has something to carry over.
    const auto start = std::chrono::system_clock::now();
    e->time.SetWallClock([start, &time = e->time] {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(time.frameCount() * FRAME));
    });
    app::LevelSession session(*e, designer.file().string());
    ASSERT_TRUE(session.Open()) << session.lastError();
    EXPECT_EQ(e->activeScene().name(), "Workshop");

    designer.AddObject({{"name", "Fresh coin"}, {"type", "Coin"}, {"point", true}, {"x", 320}, {"y", 144}});
    designer.Save();
    for (int frame = 0; frame <= 40; ++frame) {
        e->Frame(FRAME);
        if (frame < 40) session.AfterFrame();
    }
    const engine::Vector3 stood = e->FindWithTag("Player")->transform().position();
    ASSERT_GT(stood.x, 4.5f) << "the player ran right before the reload";
    EXPECT_EQ(e->activeScene().Find("Fresh coin"), nullptr);
    const auto ranFor = StopWatch::Instance->timeElapsed();
    ASSERT_GT(ranFor, std::chrono::milliseconds(600));
    session.AfterFrame();  // frame 40 saw F5 go down
    ASSERT_NE(e->activeScene().Find("Fresh coin"), nullptr) << "the edit is in after F5";
    EXPECT_NEAR(e->FindWithTag("Player")->transform().position().x, stood.x, 1e-4f);
    e->Frame(FRAME);
    EXPECT_GE(StopWatch::Instance->timeElapsed(), ranFor) << "the run timer goes on";

    // Broken: a field no component has. The level plays on, the panel names file, object and field.
    designer.AddObject({{"name", "Odd coin"}, {"type", "Coin"}, {"point", true}, {"x", 360}, {"y", 144},
                        {"properties", {{{"name", "Collectible.sparkle"}, {"type", "int"}, {"value", 3}}}}});
    designer.Save();
    EXPECT_FALSE(session.Reload());
    ASSERT_NE(e->activeScene().Find("Fresh coin"), nullptr) << "the level still runs";
    ASSERT_NE(Panel(*e), nullptr);
    const std::string shown = Panel(*e)->Shown();
    for (const std::string& part : {designer.file().string(), std::string("'Odd coin'"), std::string("Collectible.sparkle")})
        EXPECT_NE(shown.find(part), std::string::npos) << part << " in: " << shown;
    e->RunFrames(10, FRAME);

    designer.map["layers"][1]["objects"].erase(designer.map["layers"][1]["objects"].size() - 1);
    designer.Save();
    EXPECT_TRUE(session.Reload()) << session.lastError();
    EXPECT_FALSE(Panel(*e)->IsOpen());
}

// A map that cannot be read at all still opens the game, on the panel; once fixed, F5 brings the level.
TEST(LevelSession, AMapBrokenFromTheStartShowsThePanelUntilFixed) {
    DesignerMap designer;
    designer.map["tilesets"][0]["source"] = "../../escape/tiles.tsj";  // neither beside the map nor in the assets
    designer.Save();
    auto e = GameEngine();
    app::LevelSession session(*e, designer.file().string());
    ASSERT_TRUE(session.Open());
    EXPECT_NE(session.lastError().find("outside the asset folder"), std::string::npos) << session.lastError();
    ASSERT_NE(Panel(*e), nullptr);
    EXPECT_NE(Panel(*e)->Shown().find(designer.file().string()), std::string::npos) << Panel(*e)->Shown();
    EXPECT_NE(Panel(*e)->Shown().find("press F5 to read it again"), std::string::npos) << "F5 is the way out, not Back";
    e->RunFrames(5, FRAME);
    EXPECT_EQ(e->FindWithTag("Player"), nullptr);

    designer.map["tilesets"][0]["source"] = designer.tileset;
    designer.Save();
    EXPECT_TRUE(session.Reload()) << session.lastError();
    EXPECT_NE(e->FindWithTag("Player"), nullptr);
}

TEST(LevelSession, TheSimPlaysAMapGivenWithLevel) {
    auto run = testing_support::Sim("--level " + testing_support::ShellQuoted(BARE.string()) + " --frames 30");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.summary["scene"], "Bare");
    EXPECT_EQ(run.summary["player"]["x"], 4);
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
}
