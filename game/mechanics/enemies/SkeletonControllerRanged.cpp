/*
 * Each frame DetectPlayer measures the distance to the player and, if canAttack is set, clears it
 * and raises the "attack" parameter. The animation then calls AttackFinished, which creates the
 * missile and starts a one-second wait that sets canAttack again. So the pace of fire is the
 * length of the animation up to that call plus the wait. Contact damage and damage taken run apart
 * from this cycle, but death ends the detection.
 */
#include "game/mechanics/enemies/SkeletonControllerRanged.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/core/CurrentPlayer.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/enemies/Projectille.h"
#include "game/mechanics/enemies/RangedSkeletonAnim.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/model/PlatformerModel.h"
#include "game/ui/HealthBar.h"

namespace Platformer::Mechanics {

namespace Params = RangedSkeletonAnim::Params;

void SkeletonControllerRanged::Describe(engine::TypeBuilder<SkeletonControllerRanged>& t) {
    // The strings are the registered names, kept apart from the C++ names: renaming a member here
    // does not rename its entry.
    t.Field("playerLayer", &SkeletonControllerRanged::playerLayer)
        .Field("projectille", &SkeletonControllerRanged::projectille)
        .Field("mustPatrol", &SkeletonControllerRanged::mustPatrol)
        .Field("maxHealth", &SkeletonControllerRanged::maxHealth)
        .Field("damage", &SkeletonControllerRanged::damage)
        .Field("collisionDamage", &SkeletonControllerRanged::collisionDamage)
        .Field("isAttacking", &SkeletonControllerRanged::isAttacking)
        .Field("attackRange", &SkeletonControllerRanged::attackRange)
        .Field("canAttack", &SkeletonControllerRanged::canAttack)
        .Field("detectionDistance", &SkeletonControllerRanged::detectionDistance)
        .Field("shotHeight", &SkeletonControllerRanged::shotHeight)
        .Method("AttackFinished", &SkeletonControllerRanged::AttackFinished);
}

void SkeletonControllerRanged::Awake() {
    if (engine::GameObject* found = engine().Find("GameController")) gameController = found->GetComponent<GameController>();
    skeletonTransform = transform();
    healthBar = gameObject().GetComponentInChildren<HealthBar>();
    animator = gameObject().GetComponent<engine::Animator>();
    _collider = gameObject().GetComponent<engine::Collider2D>();
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (gameController && gameController->model && gameController->model->player)
        playerTransform = gameController->model->player->transform();
    // Taken once, with no later update in this class, which fits a skeleton that stays in place.
    if (_collider) bounds = _collider->bounds();
    _playerDetected = false;
    _walkSide = WalkSide::RIGHT;
    if (mustPatrol && animator) animator->SetBool(Params::run, true);
}

void SkeletonControllerRanged::Start() {
    auto& physics = engine::Physics2D::Of(*this);
    physics.IgnoreLayerCollision(enemyLayerIndex, enemyLayerIndex);
    physics.IgnoreLayerCollision(playerLayerIndex, playerLayerIndex);
    _audio = gameObject().GetComponent<engine::AudioSource>();
    skeletonController = gameObject().GetComponent<SkeletonController>();
    // Filled from maxHealth here, so a value put into currentHealth before Start is lost.
    currentHealth = maxHealth;
}

void SkeletonControllerRanged::Update() {
    if (mustPatrol) DetectPlayer();
}

void SkeletonControllerRanged::DetectPlayer() {
    if (!isAlive) return;
    // The level's player may wake after us; take its transform once it is there.
    if (!playerTransform)
        if (PlayerController* player = Core::CurrentPlayer()) playerTransform = player->transform();
    bool seen = false;
    if (playerTransform) {
        const engine::Vector3 self = transform().position();
        const engine::Vector3 player = playerTransform->position();
        // No height band and no facing: a player above, below or behind is seen too.
        seen = std::hypot(player.x - self.x, player.y - self.y) <= static_cast<float>(detectionDistance);
    }
    // Detection alone does not make the weapon ready again: canAttack comes back through
    // AttackFinished, so the attack animation has to reach its end event before another shot can
    // start.
    if (seen && canAttack) {
        // Cleared here, so the next frame sets "attack" back: a one-frame pulse starts the animation.
        canAttack = false;
        _playerDetected = true;
        if (animator) animator->SetBool(Params::attack, true);
        isAttacking = true;
    } else {
        // Reached in the frame after a pulse as well as when nobody is in range. isAttacking is
        // left alone, since the animation is still running; ShootProjectille clears it.
        if (animator) animator->SetBool(Params::attack, false);
        _playerDetected = false;
    }
}

void SkeletonControllerRanged::AttackFinished() {
    log().Info("skeleton attack finished");
    ShootProjectille();
}

void SkeletonControllerRanged::ShootProjectille() {
    // Started before the missile is checked, so the skeleton becomes ready again even when it has
    // no projectille to shoot.
    StartRoutine(DelayAttack());
    isAttacking = false;
    log().Info(ShotLine());
    if (!projectille) return;
    const bool mirrored = spriteRenderer && spriteRenderer->flipX;
    const engine::Vector3 p = transform().position();
    // At x 5, y 1 with shotHeight 0.5 the missile appears at (6, 1.5), or at (4, 1.5) when the
    // sprite is mirrored.
    const engine::Vector3 at(p.x + (mirrored ? -1.0f : 1.0f), p.y + shotHeight, p.z);
    engine::GameObject& shot = engine().Instantiate(*projectille, at, engine::Quaternion::identity());
    // The missile is created unrotated, so its side is passed on through this flag, taken from the
    // same mirror state as its starting point.
    if (auto* missile = shot.GetComponent<Projectille>()) missile->flipped = mirrored;
}

engine::Routine SkeletonControllerRanged::DelayAttack() {
    co_await engine::WaitForSeconds{1};
    canAttack = true;
}

void SkeletonControllerRanged::OnTriggerStay2D(engine::Collider2D& other) {
    // Every physics step while touching; the player's own invulnerable interval sets the real rate.
    engine::Rigidbody2D* body = other.attachedRigidbody();
    // Colliders without a body, such as plain scenery, and bodies that are not the player's do no
    // harm here.
    if (!body || !body->gameObject().GetComponent<PlayerController>()) return;
    if (PlayerController* player = Core::CurrentPlayer()) player->TakeDamage(collisionDamage);
}

void SkeletonControllerRanged::TakeDamage(int damage, bool crit) {
    currentHealth -= damage;
    if (healthBar) {
        healthBar->ShowBar(true);
        healthBar->SetHealth(currentHealth);
    }
    // The clip comes from the SkeletonController component, and PlayOneShot leaves the source's
    // own clip as it is.
    if (_audio && skeletonController && skeletonController->hurthAudio) _audio->PlayOneShot(skeletonController->hurthAudio);
    ShowFlTextDamage(damage, crit);
    log().Info("skeleton: " + std::to_string(currentHealth));
    // Only a hit that is survived sets the hurt trigger: from 20 health a hit of 15 does, a second
    // one brings it to -5 or lower and goes on to the death steps.
    if (currentHealth > 0) {
        if (animator && animator->HasParameter(Params::hurt)) animator->SetTrigger(Params::hurt);
        return;
    }
    // A hit after death (a blow already on its way) must not drop the loot a second time.
    if (!isAlive) return;
    isAlive = false;
    // Out of the simulation the body gets no more trigger calls, so a dying skeleton no longer
    // hurts on touch.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) body->SetSimulated(false);
    // Must come before the routine, which is given the same source; stopping later could cut off a
    // sound started there.
    if (_audio) _audio->Stop();
    StartRoutine(AnimateAndDie(animator, _audio));
}

}  // namespace Platformer::Mechanics
