/*
 * Shows a puff at the player's position on request, driven by one animator bool that the run call
 * sets and the stop call clears. Callers reach the enabled object through Instance.
 */
#include "game/mechanics/player/DoubleJumpController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CurrentPlayer.h"
#include "game/mechanics/player/DoubleJumpAnim.h"
#include "game/mechanics/player/PlayerController.h"

namespace Platformer::Mechanics {

void DoubleJumpController::Describe(engine::TypeBuilder<DoubleJumpController>& t) {
    t.Method("RunDoubleJumpAnimation", &DoubleJumpController::RunDoubleJumpAnimation)
        .Method("StopDoubleJumpAnimation", &DoubleJumpController::StopDoubleJumpAnimation);
}

void DoubleJumpController::OnEnable() { Instance = this; }

void DoubleJumpController::OnDisable() {
    // Another effect object may have been enabled since and taken Instance; that one stays.
    if (Instance == this) Instance = nullptr;
}

void DoubleJumpController::Start() { animator = gameObject().GetComponent<engine::Animator>(); }

void DoubleJumpController::RunDoubleJumpAnimation() {
    // Moved once per call, so the effect stays where the jump began; without a player it plays
    // where it is.
    if (PlayerController* player = Core::CurrentPlayer()) transform().SetPosition(player->transform().position());
    if (animator) animator->SetBool(DoubleJumpAnim::Params::Jumping, true);
}

void DoubleJumpController::StopDoubleJumpAnimation() {
    if (animator) animator->SetBool(DoubleJumpAnim::Params::Jumping, false);
}

}  // namespace Platformer::Mechanics
