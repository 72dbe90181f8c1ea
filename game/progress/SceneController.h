// SceneController: moves between the game's scenes; the level's menu button leaves for the main menu.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Platformer::Progress {

class SceneController : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<SceneController>& t);

    /// Loads "MainMenuScene" (the Sandbox while the game has no menu yet).
    void StartMainMenuScene();
};

}  // namespace Platformer::Progress
