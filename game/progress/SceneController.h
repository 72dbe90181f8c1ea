// SceneController: moves between the game's scenes. Every scene holds one, naming its own scene, so
// whoever ends a scene (a level's menu button, a video's end) knows where the chain goes next.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace Platformer::Progress {

class SceneController : public engine::Behaviour {
public:
    static constexpr const char* mainMenuScene = "MainMenuScene";
    static constexpr const char* introScene = "IntroScene";
    static constexpr const char* levelOneScene = "Tutorial_level_winter";
    static constexpr const char* outroScene = "OutroScene";

    /// The scene that holds this controller; the scene-start operations write it just before loading.
    std::string currentScene = mainMenuScene;
    /// The controller of the loaded scene, or nothing.
    static inline engine::Ref<SceneController> Instance;

    static void Describe(engine::TypeBuilder<SceneController>& t) {
        t.Field("currentScene", &SceneController::currentScene)
            .Method("StartMainMenuScene", &SceneController::StartMainMenuScene)
            .Method("StartLevelOneScene", &SceneController::StartLevelOneScene);
    }

    void OnEnable() override;
    void OnDisable() override;

    /// Loads "MainMenuScene" (the Sandbox while the game has no menu yet).
    void StartMainMenuScene();
    /// Loads the first level, "Tutorial_level_winter".
    void StartLevelOneScene();

private:
    void LoadNamed(const char* scene);
};

}  // namespace Platformer::Progress
