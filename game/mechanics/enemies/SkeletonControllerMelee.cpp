/*
 * Gives the melee skeleton its two paces and its hit feedback. Start gathers what the other
 * methods use, and Noticed then switches speed and animation together as the player is noticed or
 * lost.
 */
#include "game/mechanics/enemies/SkeletonControllerMelee.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Simulation.h"
#include "game/mechanics/enemies/SkeletonAnim.h"
#include "game/model/EnemyModel.h"

namespace Platformer::Mechanics {

void SkeletonControllerMelee::Start() {
    SkeletonControllerPatrol::Start();
    skeletonController = gameObject().GetComponent<SkeletonController>();
    // The game controller's enemy model is the registry's shared record.
    if (auto model = Core::Simulation::GetModel<Model::EnemyModel>()) hitEffect = model->hitEffect;
    // Walking pace holds until Noticed first changes it.
    speedModifier = walkModifier;
    // Looked up once; controllers without the optional parameter still change speed in Noticed,
    // but their animator is left alone.
    hasChasing = animator && animator->HasParameter(SkeletonAnim::Params::chasing);
}

void SkeletonControllerMelee::Noticed(bool noticed) {
    speedModifier = noticed ? runModifier : walkModifier;
    if (hasChasing) SetAnimatorBool(SkeletonAnim::Params::chasing, noticed);
}

void SkeletonControllerMelee::PlayOnHit(const PlayerController& player) { BurstHitEffect(hitEffect, player); }

void SkeletonControllerMelee::PlayHurtSound() {
    if (_audio && skeletonController && skeletonController->hurthAudio) _audio->PlayOneShot(skeletonController->hurthAudio);
}

}  // namespace Platformer::Mechanics
