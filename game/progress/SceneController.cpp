#include "game/progress/SceneController.h"

#include "engine/core/Engine.h"

namespace Platformer::Progress {

void SceneController::StartMainMenuScene() {
    engine::SceneManager& scenes = engine().sceneManager;
    scenes.LoadScene(scenes.Exists("MainMenuScene") ? "MainMenuScene" : "Sandbox");
}

}  // namespace Platformer::Progress
