// SwingAnimationController: the sword-swing effect beside the knight. The player's strike runs it
// and turns it to the side the knight faces.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Platformer::Mechanics {

class SwingAnimationController : public engine::Behaviour {
public:
    /// The current swing effect, or nothing.
    static inline engine::Ref<SwingAnimationController> Instance;

    static void Describe(engine::TypeBuilder<SwingAnimationController>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// Plays one swing.
    void RunAnimation();
    /// Mirrors the effect (the swing faces right unmirrored).
    void FlipAnimation();
    /// Whether the effect is mirrored, so the strike knows when to flip it.
    bool flipped() const;

private:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

}  // namespace Platformer::Mechanics
