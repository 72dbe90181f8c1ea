/*
 * Notes the scene it is about to load in currentScene, then asks the engine's scene manager for
 * it.
 */
#include "game/progress/SceneController.h"

#include "engine/runtime/Engine.h"

namespace Platformer::Progress {

void SceneController::OnEnable() { Instance = this; }

void SceneController::OnDisable() {
    // If another controller has been enabled in the meantime, Instance is already that one and
    // must not be cleared.
    if (Instance == this) Instance = nullptr;
}

void SceneController::StartMainMenuScene() {
    currentScene = mainMenuScene;
    engine::SceneManager& scenes = engine().sceneManager;
    scenes.LoadScene(scenes.Exists(mainMenuScene) ? mainMenuScene : "Sandbox");
}

void SceneController::StartLevelOneScene() { LoadNamed(levelOneScene); }

void SceneController::LoadNamed(const char* scene) {
    currentScene = scene;
    engine().sceneManager.LoadScene(scene);
}

}  // namespace Platformer::Progress
