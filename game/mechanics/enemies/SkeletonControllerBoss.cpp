/*
 * Adds the king's roar, choice of attack, timed blow and door to the melee skeleton. A swing
 * passes through AttackStarts, which picks the animation, AttackHit, which settles the damage, and
 * AttackFinished, which ends the swing.
 */
#include "game/mechanics/enemies/SkeletonControllerBoss.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/enemies/SkeletonAnim.h"
#include "game/mechanics/world/DoorController.h"

namespace Platformer::Mechanics {

// With attackRange at 3 the swing starts from a distance of 2, so the player has to gain one more
// unit before the impact to dodge it.
SkeletonControllerBoss::SkeletonControllerBoss() {
    maxHealth = 500;
    damage = 15;
    collisionDamage = 15;
    attackRange = 3;
}

void SkeletonControllerBoss::Describe(engine::TypeBuilder<SkeletonControllerBoss>& t) {
    t.Field("attackType", &SkeletonControllerBoss::attackType)
        .Field("roarAudio", &SkeletonControllerBoss::roarAudio)
        .Field("onAttackHit", &SkeletonControllerBoss::onAttackHit)
        .Method("AttackHit", &SkeletonControllerBoss::AttackHit);
}

void SkeletonControllerBoss::Noticed(bool noticed) {
    SkeletonControllerMelee::Noticed(noticed);
    if (!noticed || roared) return;
    // Set even when there is no clip or source, so the first notice uses up the roar either way.
    roared = true;
    if (_audio && roarAudio) _audio->PlayOneShot(roarAudio);
}

void SkeletonControllerBoss::AttackStarts() {
    // The upper bound is exclusive, so this yields 1 or 2.
    attackType = random().Range(1, 3);
    log().Info(std::to_string(attackType));
    if (animator) animator->SetInteger(SkeletonAnim::Params::attackType, attackType);
}

void SkeletonControllerBoss::AttackHit() {
    // A blow still on its way when the king falls lands nowhere.
    if (!isAlive) return;
    // Range is measured now, not when the swing began; the hooks below run whether or not the blow
    // lands.
    if (PlayerWithin(attackRange)) LandSwing();
    Core::TaggedCall::InvokeAll(onAttackHit, *this);
}

void SkeletonControllerBoss::AttackFinished() {
    log().Info("skeleton attack finished");
    EndSwing();
}

void SkeletonControllerBoss::TakeDamage(int damage, bool crit) {
    // Remembered before the base class handles the hit, so only the blow that kills opens the door
    // and later hits on the body do not.
    const bool wasAlive = isAlive;
    SkeletonControllerMelee::TakeDamage(damage, crit);
    // The way out opens the moment the king falls, while it is still crumbling.
    if (wasAlive && !isAlive) DelayedEnd();
}

void SkeletonControllerBoss::DelayedEnd() {
    engine::GameObject* door = engine().FindWithTag("Door");
    if (!door) return;
    if (auto* controller = door->GetComponent<DoorController>()) controller->OpenDoor();
}

}  // namespace Platformer::Mechanics
