// SceneController: moves between the game's scenes; the level's menu button leaves for the main menu.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace Platformer::Progress {

class SceneController : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<SceneController>& t) {
        t.Method("StartMainMenuScene", &SceneController::StartMainMenuScene);
    }

    /// Loads "MainMenuScene" (the Sandbox while the game has no menu yet).
    void StartMainMenuScene();
};

}  // namespace Platformer::Progress
