#include "game/mechanics/player/DoubleJumpController.h"

#include "engine/core/GameObject.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/player/PlayerController.h"

namespace Platformer::Mechanics {

void DoubleJumpController::Describe(engine::TypeBuilder<DoubleJumpController>& t) {
    t.Method("RunDoubleJumpAnimation", &DoubleJumpController::RunDoubleJumpAnimation)
        .Method("StopDoubleJumpAnimation", &DoubleJumpController::StopDoubleJumpAnimation);
}

void DoubleJumpController::OnEnable() { Instance = this; }

void DoubleJumpController::OnDisable() {
    if (Instance == this) Instance = nullptr;
}

void DoubleJumpController::Start() { animator = gameObject().GetComponent<engine::Animator>(); }

void DoubleJumpController::RunDoubleJumpAnimation() {
    GameController* controller = GameController::Instance.get();
    if (controller && controller->model && controller->model->player)
        transform().SetPosition(controller->model->player->transform().position());
    if (animator) animator->SetBool("Jumping", true);
}

void DoubleJumpController::StopDoubleJumpAnimation() {
    if (animator) animator->SetBool("Jumping", false);
}

}  // namespace Platformer::Mechanics
