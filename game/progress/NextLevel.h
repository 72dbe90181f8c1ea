// NextLevel: the level-exit trigger; the player walking in ends the level through its controller.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
class Collider2D;
}  // namespace engine

class SceneController;

class NextLevel : public engine::Behaviour {
public:
    /// The controller of the level that holds the trigger.
    engine::Ref<SceneController> sceneController;

    static void Describe(engine::TypeBuilder<NextLevel>& t);

    /// An exit the level left unwired ends the level through the scene's own controller.
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
