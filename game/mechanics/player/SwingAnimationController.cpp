/*
 * Keeps a shared handle to the active swing effect and drives its animator trigger and sprite
 * mirroring. Both components are looked up in Start, or on demand when a call comes earlier, and a
 * missing one turns the call into a no-op.
 */
#include "game/mechanics/player/SwingAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/player/SwingEffectAnim.h"

namespace Platformer::Mechanics {

void SwingAnimationController::Describe(engine::TypeBuilder<SwingAnimationController>& t) {
    t.Method("RunAnimation", &SwingAnimationController::RunAnimation)
        .Method("FlipAnimation", &SwingAnimationController::FlipAnimation);
}

void SwingAnimationController::OnEnable() { Instance = this; }

void SwingAnimationController::OnDisable() {
    // If another controller was enabled after this one, the shared handle already points there and
    // must survive this one's disabling.
    if (Instance == this) Instance = nullptr;
}

void SwingAnimationController::Start() {
    animator = gameObject().GetComponent<engine::Animator>();
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
}

void SwingAnimationController::RunAnimation() {
    // A strike in the very frame the level starts comes before Start.
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    if (animator) animator->SetTrigger(SwingEffectAnim::Params::Attacking);
}

void SwingAnimationController::FlipAnimation() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer) spriteRenderer->flipX = !spriteRenderer->flipX;
}

bool SwingAnimationController::flipped() const {
    // Being const, this cannot store the lookup as FlipAnimation does; without a renderer it
    // answers false.
    const engine::SpriteRenderer* sprite = spriteRenderer ? spriteRenderer.get() : gameObject().GetComponent<engine::SpriteRenderer>();
    return sprite && sprite->flipX;
}

}  // namespace Platformer::Mechanics
