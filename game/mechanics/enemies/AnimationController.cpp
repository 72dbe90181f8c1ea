/*
 * Turns the wishes left in move, jump and stopJump into velocities, sprite facing and animator
 * parameters. Awake fetches the sprite and animator; ComputeVelocity consumes the two jump flags,
 * writes vertical speed straight into velocity and hands horizontal speed on through
 * targetVelocity.
 */
#include "game/mechanics/enemies/AnimationController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Simulation.h"
#include "game/mechanics/enemies/CreatureAnim.h"
#include "game/model/PlatformerModel.h"

namespace Platformer::Mechanics {

namespace Params = CreatureAnim::Params;

AnimationController::AnimationController() : model(Core::Simulation::GetModel<Model::PlatformerModel>()) {}

void AnimationController::Describe(engine::TypeBuilder<AnimationController>& t) {
    t.Field("maxSpeed", &AnimationController::maxSpeed).Field("jumpTakeOffSpeed", &AnimationController::jumpTakeOffSpeed);
}

void AnimationController::Awake() {
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    animator = gameObject().GetComponent<engine::Animator>();
}

void AnimationController::ComputeVelocity() {
    // Without the shared model (destroyed) the jump goes unmodified.
    const float jumpModifier = model ? model->jumpModifier : 1.0f;
    const float jumpDeceleration = model ? model->jumpDeceleration : 1.0f;
    // A jump that can start takes precedence: with both flags set on the ground, stopJump survives
    // this call and is handled by the next one. A cut asked for while falling is dropped without
    // effect.
    if (jump && IsGrounded()) {
        velocity.y = jumpTakeOffSpeed * jumpModifier;
        jump = false;
    } else if (stopJump) {
        stopJump = false;
        if (velocity.y > 0) velocity.y *= jumpDeceleration;
    }

    if (spriteRenderer) {
        // Between -0.01 and 0.01 the sprite keeps its last facing, so a body at rest does not
        // flicker.
        if (move.x > 0.01f) spriteRenderer->flipX = false;
        else if (move.x < -0.01f) spriteRenderer->flipX = true;
    }

    // Other users of this controller (the skeletons) have animators without these parameters.
    if (animator) {
        if (animator->HasParameter(Params::grounded)) animator->SetBool(Params::grounded, IsGrounded());
        // A speed of 3.5 with maxSpeed 7 is reported as 0.5; a maxSpeed of 0 reports 0 rather than
        // dividing by it.
        if (animator->HasParameter(Params::velocityX))
            animator->SetFloat(Params::velocityX, maxSpeed > 0 ? std::fabs(velocity.x) / maxSpeed : 0.0f);
    }

    targetVelocity = move * maxSpeed;
}

}  // namespace Platformer::Mechanics
