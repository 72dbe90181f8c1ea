/*
 * Adds the spider's sound and hit effect to the shared patrol, which does the walking, the turning
 * and the health.
 */
#include "game/mechanics/enemies/SpiderController.h"

#include "engine/audio/AudioSource.h"
#include "game/core/Simulation.h"
#include "game/model/EnemyModel.h"

namespace Platformer::Mechanics {

void SpiderController::Start() {
    SkeletonControllerPatrol::Start();
    skeletonController = gameObject().GetComponent<SkeletonController>();
    // Without a model hitEffect is not set here, and BurstHitEffect does nothing for an empty
    // effect.
    if (auto model = Core::Simulation::GetModel<Model::EnemyModel>()) hitEffect = model->hitEffect;
    speedModifier = walkModifier;
}

void SpiderController::PlayOnHit(const PlayerController& player) { BurstHitEffect(hitEffect, player); }

void SpiderController::PlayHurtSound() {
    if (_audio && skeletonController && skeletonController->hurthAudio) _audio->PlayOneShot(skeletonController->hurthAudio);
}

}  // namespace Platformer::Mechanics
