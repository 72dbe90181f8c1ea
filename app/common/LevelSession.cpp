#include "app/common/LevelSession.h"

#include <nlohmann/json.hpp>

#include "app/common/LevelScene.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "game/GameControls.h"
#include "game/progress/StopWatch.h"
#include "game/ui/ErrorPanel.h"

namespace app {

namespace {

ErrorPanel* FindPanel(engine::Scene& scene) {
    for (engine::GameObject* root : scene.rootObjects())
        if (auto* panel = root->GetComponent<ErrorPanel>()) return panel;
    return nullptr;
}

}  // namespace

LevelSession::LevelSession(engine::Engine& engine, std::string mapPath)
    : engine(engine), mapPath(std::move(mapPath)), name(LevelSceneName(this->mapPath)) {}

void LevelSession::BuildInto(engine::Scene& scene) {
    const std::string map = LevelMapReference(engine, mapPath);
    // Prefabs stay as first read: the running level's loot and hit effects are instances of those
    // templates, and a reload that fails must leave that level whole.
    engine.assets.BuildSceneInto(scene, LevelSceneData(engine, name, map), map);
}

std::unique_ptr<engine::Scene> LevelSession::Build() {
    auto scene = std::make_unique<engine::Scene>(engine, name);
    try {
        BuildInto(*scene);
        error.clear();
        return scene;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

void LevelSession::ShowError() {
    ErrorPanel* panel = FindPanel(engine.activeScene());
    if (panel) panel->ShowLevelError(error);
    else engine.log.Error("level: " + error);
}

bool LevelSession::Open() {
    // Loading the level by name (the pause menu, a respawn by name) builds it from the map again.
    engine.sceneManager.Register(name, [this](engine::Scene& into) { BuildInto(into); });
    if (auto scene = Build()) {
        engine.SwapScene(std::move(scene));
        return true;
    }
    // Nothing to play yet: the panel over an empty screen, until F5 reads a map that works.
    auto empty = std::make_unique<engine::Scene>(engine, name);
    try {
        engine.assets.BuildSceneInto(*empty, engine::Json{{"objects",
                                                   {{{"name", "Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}},
                                                    {{"prefab", "ErrorPanel"}}}}},
                                     "the level's error screen");
    } catch (const std::exception& e) {
        engine.log.Error("level: " + error);
        engine.log.Error(std::string("level: cannot show the error either: ") + e.what());
        return false;
    }
    engine.SwapScene(std::move(empty));
    ShowError();
    return true;
}

void LevelSession::AfterFrame() {
    if (engine.input.GetDown(Platformer::Controls::RELOAD)) Reload();
}

bool LevelSession::Reload() {
    std::unique_ptr<engine::Scene> next = Build();
    if (!next) {
        ShowError();
        return false;
    }
    // Built asleep, so the player can be put where it stood before anything of the new level runs.
    if (engine::GameObject* before = engine.FindWithTag("Player"))
        if (engine::GameObject* after = next->FindWithTag("Player")) after->transform().SetPosition(before->transform().position());
    // The run timer goes on from where it was.
    if (StopWatch::Instance && StopWatch::Instance->HasStarted())
        for (StopWatch* timer : next->FindObjectsOfType<StopWatch>()) timer->CarryOn(StopWatch::Instance->timeElapsed());
    engine.SwapScene(std::move(next));
    engine.log.Info("level: read " + mapPath + " again");
    return true;
}

}  // namespace app
