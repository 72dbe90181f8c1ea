/*
 * Start draws a phase between 0 and 1 from the cosmetic generator; without an Animator nothing
 * plays.
 */
#include "game/view/FireAtRandomPhase.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void FireAtRandomPhase::Start() {
    animator = gameObject().GetComponent<engine::Animator>();
    if (animator) animator->Play(fireState, -1, cosmeticRandom().Range(0.0f, 1.0f));
}
