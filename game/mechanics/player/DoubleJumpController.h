// DoubleJumpController: the level's double-jump effect object. On a mid-air jump it moves to the
// player and plays its effect.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Platformer::Mechanics {

class DoubleJumpController : public engine::Behaviour {
public:
    /// The current effect object, or nothing.
    static inline engine::Ref<DoubleJumpController> Instance;

    static void Describe(engine::TypeBuilder<DoubleJumpController>& t);

    void OnEnable() override;
    void OnDisable() override;

    /// Moves the effect to the player and starts it.
    void RunDoubleJumpAnimation();
    /// Ends the effect (bound to the effect's own animation).
    void StopDoubleJumpAnimation();

    void Start() override;

private:
    engine::Ref<engine::Animator> animator;  // the effect's own state machine ("Jumping")
};

}  // namespace Platformer::Mechanics
