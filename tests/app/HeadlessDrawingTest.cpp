#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/GameEngine.h"
#include "app/common/InputScript.h"
#include "app/common/RunSummary.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"

namespace {

// A level's script played for `frames`, drawn or not: the end state and everything logged.
std::string Play(const std::string& level, int frames, bool drawing) {
    engine::EngineOptions options;
    options.echoLog = false;
    options.settingsPath = ":memory:";
    auto e = app::MakeGameEngine(options);
    e->GetModule<engine::Renderer>()->SetDrawing(drawing);
    const std::string path = std::string(FROSTBOUND_SOURCE_DIR) + "/tests/fixtures/input/" + level + ".input";
    std::ifstream script(path);
    e->AddModule<app::InputScriptPlayer>(e->input, app::ParseInputScript(script, path, e->input));
    if (!e->sceneManager.LoadSceneNow(level)) return "cannot load " + level;
    e->RunFrames(frames, 1.0f / 60);
    std::string out = app::RunSummary(*e, frames).dump();
    for (const auto& line : e->log.Lines()) out += "\n" + line.text;
    return out;
}

}  // namespace

// Headless runs skip drawing; nothing the game does may hang on it: the cave (lights, particles,
// fights) plays the same to the last digit drawn or not.
TEST(HeadlessDrawing, ALevelPlaysTheSameWhetherItIsDrawnOrNot) {
    const std::string drawn = Play("CaveLevel", 900, true);
    EXPECT_NE(drawn.find("\"player\""), std::string::npos) << drawn;
    EXPECT_EQ(Play("CaveLevel", 900, false), drawn);
}
