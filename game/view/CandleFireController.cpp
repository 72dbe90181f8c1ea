#include "game/view/CandleFireController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

void CandleFireController::Describe(engine::TypeBuilder<CandleFireController>&) {}

void CandleFireController::Start() {
    animator = gameObject().GetComponent<engine::Animator>();
    if (animator) animator->Play(FIRE_STATE, -1, cosmeticRandom().Range(0.0f, 1.0f));
}
