#include "game/view/TorchController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

void TorchController::Describe(engine::TypeBuilder<TorchController>&) {}

void TorchController::Start() {
    animator = gameObject().GetComponent<engine::Animator>();
    if (animator) animator->Play(FIRE_STATE, -1, cosmeticRandom().Range(0.0f, 1.0f));
}
