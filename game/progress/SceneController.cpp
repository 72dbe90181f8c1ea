#include "game/progress/SceneController.h"

#include "engine/runtime/Engine.h"

namespace Platformer::Progress {

void SceneController::StartMainMenuScene() {
    engine::SceneManager& scenes = engine().sceneManager;
    scenes.LoadScene(scenes.Exists("MainMenuScene") ? "MainMenuScene" : "Sandbox");
}

}  // namespace Platformer::Progress
