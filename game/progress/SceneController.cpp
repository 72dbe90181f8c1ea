#include "game/progress/SceneController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"

namespace Platformer::Progress {

void SceneController::Describe(engine::TypeBuilder<SceneController>& t) {
    t.Method("StartMainMenuScene", &SceneController::StartMainMenuScene);
}

void SceneController::StartMainMenuScene() {
    engine::SceneManager& scenes = engine().sceneManager;
    scenes.LoadScene(scenes.Exists("MainMenuScene") ? "MainMenuScene" : "Sandbox");
}

}  // namespace Platformer::Progress
