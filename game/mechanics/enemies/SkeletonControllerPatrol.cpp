/*
 * Each frame Update renews the walking velocity and looks for the player; each physics step
 * FixedUpdate compares the position with the segment's ends. Both ask for a turn by changing
 * _walkSide and setting mustTurn, and the next Patrol carries it out in Flip. A swing begins in
 * DetectPlayer, keeps the body still through isAttacking and ends when the animation calls
 * AttackFinished, which measures the distance again before it deals damage. Damage taken runs
 * through TakeDamage, which at zero health starts the inherited death routine.
 */
#include "game/mechanics/enemies/SkeletonControllerPatrol.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/core/CurrentPlayer.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/enemies/AnimationController.h"
#include "game/mechanics/enemies/PatrolPath.h"
#include "game/mechanics/enemies/SkeletonAnim.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/model/PlatformerModel.h"
#include "game/ui/HealthBar.h"

namespace Platformer::Mechanics {

namespace Params = SkeletonAnim::Params;

namespace {
constexpr float NOTICE_DISTANCE = 4.0f;
// Inclusive, up or down: a skeleton at y 2 can notice a player whose y lies from 1.5 to 2.5.
constexpr float HEIGHT_BAND = 0.5f;
// With the player at x 10 the skeleton turns left only beyond 10.5 and right only below 9.5, so it
// does not flip back and forth while the two overlap.
constexpr float FACING_DEAD_ZONE = 0.5f;
}  // namespace

void SkeletonControllerPatrol::Describe(engine::TypeBuilder<SkeletonControllerPatrol>& t) {
    t.Field("path", &SkeletonControllerPatrol::path)
        .Field("playerLayer", &SkeletonControllerPatrol::playerLayer)
        .Field("projectille", &SkeletonControllerPatrol::projectille)
        .Field("walkSpeed", &SkeletonControllerPatrol::walkSpeed)
        .Field("mustPatrol", &SkeletonControllerPatrol::mustPatrol)
        .Field("maxHealth", &SkeletonControllerPatrol::maxHealth)
        .Field("damage", &SkeletonControllerPatrol::damage)
        .Field("collisionDamage", &SkeletonControllerPatrol::collisionDamage)
        .Field("isAttacking", &SkeletonControllerPatrol::isAttacking)
        .Field("attackRange", &SkeletonControllerPatrol::attackRange)
        .Field("canAttack", &SkeletonControllerPatrol::canAttack)
        .Method("AttackFinished", &SkeletonControllerPatrol::AttackFinished);
}

float SkeletonControllerPatrol::NoticeDistance() const { return NOTICE_DISTANCE; }

void SkeletonControllerPatrol::Awake() {
    if (engine::GameObject* found = engine().Find("GameController")) gameController = found->GetComponent<GameController>();
    skeletonTransform = transform();
    rb = gameObject().GetComponent<engine::Rigidbody2D>();
    animator = gameObject().GetComponent<engine::Animator>();
    control = gameObject().GetComponent<AnimationController>();
    _collider = gameObject().GetComponent<engine::Collider2D>();
    _audio = gameObject().GetComponent<engine::AudioSource>();
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    healthBar = gameObject().GetComponentInChildren<HealthBar>();
    groundCheckpos = transform();
    if (gameController && gameController->model && gameController->model->player)
        playerTransform = gameController->model->player->transform();

    // The box the stomp test reads: the solid collider's, the one the skeleton stands on.
    const engine::Collider2D* box = _collider.get();
    // The first collider that is not a trigger wins; if there is none, the box of _collider is
    // kept.
    for (engine::Collider2D* c : gameObject().GetComponents<engine::Collider2D>())
        if (!c->isTrigger) {
            box = c;
            break;
        }
    if (box) {
        bounds = box->bounds();
        // With the box centre at y 1.5 and the origin at y 1 the offset is 0.5 up, and KeepBounds
        // adds it to each later position.
        boundsOffset = bounds.center - transform().position();
    } else {
        bounds = engine::Bounds(transform().position(), {});
    }

    // A path carried as part of the skeleton would walk along with it; its segment stays put.
    if (path) {
        // Decided once, at waking: PathX then uses the stored x for such a path and reads the live
        // position of any other.
        pathRidesAlong = path->transform().IsChildOf(transform());
        pathOriginX = path->transform().position().x;
    }

    _playerDetected = false;
    // Flip toggles the mirror flag and the sign of walkSpeed instead of setting them, so both must
    // agree with RIGHT at this point: unmirrored and not negative.
    _walkSide = WalkSide::RIGHT;
    if (mustPatrol) SetAnimatorBool(Params::run, true);
}

void SkeletonControllerPatrol::Start() {
    auto& physics = engine::Physics2D::Of(*this);
    physics.IgnoreLayerCollision(enemyLayerIndex, enemyLayerIndex);
    physics.IgnoreLayerCollision(playerLayerIndex, playerLayerIndex);
    currentHealth = maxHealth;
    // Looked up once, so that TakeDamage sets the trigger only on animators that have it.
    hasHurt = animator && animator->HasParameter(Params::hurt);
    if (mustPatrol && !path) log().Error("skeleton " + gameObject().name() + ": patrols without a path");
}

// The order matters: Patrol writes the walking velocity, DetectPlayer may start or drop a swing,
// and the last line then stops the walk while a swing is on. The vertical velocity is passed
// through, so falling goes on.
void SkeletonControllerPatrol::Update() {
    KeepBounds();
    if (mustPatrol) {
        Patrol();
        if (Notices()) DetectPlayer();
    }
    if (isAttacking && rb) rb->SetVelocity({0, rb->velocity().y});
}

void SkeletonControllerPatrol::FixedUpdate() {
    KeepBounds();
    if (mustPatrol) CheckSegmentEnds();
}

void SkeletonControllerPatrol::KeepBounds() { bounds.center = transform().position() + boundsOffset; }

void SkeletonControllerPatrol::Patrol() {
    if (mustTurn) Flip();
    // With walkSpeed 100, a modifier of 2 and a physics step of 0.02 s the body moves at 4 units
    // per second. The fixed step is used, so the speed does not depend on the frame rate.
    if (rb) rb->SetVelocity({walkSpeed * SpeedModifier() * time().fixedDeltaTime, rb->velocity().y});
}

void SkeletonControllerPatrol::Flip() {
    if (spriteRenderer) spriteRenderer->flipX = !spriteRenderer->flipX;
    mustTurn = false;
    walkSpeed = -walkSpeed;
}

engine::Transform* SkeletonControllerPatrol::PlayerTransform() {
    // The level's player may wake after us; take its transform once it is there.
    if (!playerTransform)
        if (PlayerController* player = Core::CurrentPlayer()) playerTransform = player->transform();
    // Still null while the level has no player, so callers test it.
    return playerTransform.get();
}

void SkeletonControllerPatrol::DetectPlayer() {
    if (!isAlive) return;
    const engine::Transform* player = PlayerTransform();
    bool noticed = false;
    float distance = 0;
    if (player) {
        const engine::Vector3 self = transform().position();
        const engine::Vector3 p = player->position();
        distance = std::hypot(p.x - self.x, p.y - self.y);
        // OutOfPath reads playerTransform itself, so PlayerTransform() has to run first, as it
        // does above; with the field empty the segment would set no limit.
        noticed = distance < NoticeDistance() && !OutOfPath() && Between(self.y, p.y - HEIGHT_BAND, p.y + HEIGHT_BAND);
    }
    if (!noticed) {
        SetAnimatorBool(Params::playerIsNear, false);
        // Cleared before the last line of Update, so the walking velocity Patrol has just set
        // holds in this same frame.
        isAttacking = false;
        _playerDetected = false;
        Noticed(false);
        return;
    }
    _playerDetected = true;
    Noticed(true);
    const float selfX = transform().position().x, playerX = player->position().x;
    if (!isAttacking || TurnsWhileAttacking()) {
        if (selfX > playerX + FACING_DEAD_ZONE && _walkSide != WalkSide::LEFT) {
            _walkSide = WalkSide::LEFT;
            // Only a request: Patrol has already run in this frame, so the flip comes with the
            // next one.
            mustTurn = true;
        } else if (selfX < playerX - FACING_DEAD_ZONE && _walkSide != WalkSide::RIGHT) {
            _walkSide = WalkSide::RIGHT;
            mustTurn = true;
        }
    }
    if (distance < SwingDistance()) {
        if (rb) rb->SetVelocity({0, rb->velocity().y});
        // Starts the swing once, not in each frame within reach. A player who steps out of reach
        // but is still noticed does not cancel it; AttackFinished then decides whether it lands.
        if (!isAttacking) {
            AttackStarts();
            isAttacking = true;
            SetAnimatorBool(Params::playerIsNear, true);
        }
    }
}

float SkeletonControllerPatrol::PathX() const {
    if (pathRidesAlong || !path) return pathOriginX;
    return path->transform().position().x;
}

// With the path at x 10, ends at -3 and 4 and a margin of 1.25, the segment runs from 7 to 14 and
// the player counts as inside from 5.75 to 15.25. This relies on startPosition being the left end.
// Without a path there is no limit.
bool SkeletonControllerPatrol::OutOfPath() const {
    if (!path || !playerTransform) return false;
    const float pathX = PathX();
    const float endX = pathX + path->endPosition.x, startX = pathX + path->startPosition.x;
    const float playerX = playerTransform->position().x;
    const float margin = PathMargin();
    return playerX > endX + margin || playerX < startX - margin;
}

void SkeletonControllerPatrol::CheckSegmentEnds() {
    if (!path) return;
    const float pathX = PathX();
    const float endX = pathX + path->endPosition.x, startX = pathX + path->startPosition.x;
    const float gx = groundCheckpos ? groundCheckpos->position().x : transform().position().x;
    // The _walkSide test makes this fire once per turn. The skeleton is still beyond the end for
    // some steps afterwards, and without the test each of them would ask for another flip and
    // start another DelayAttack.
    if (gx > endX && _walkSide != WalkSide::LEFT) {
        _walkSide = WalkSide::LEFT;
        mustTurn = true;
        canAttack = false;
        StartRoutine(DelayAttack());
    }
    if (gx < startX && _walkSide != WalkSide::RIGHT) {
        _walkSide = WalkSide::RIGHT;
        mustTurn = true;
        canAttack = false;
        StartRoutine(DelayAttack());
    }
}

engine::Routine SkeletonControllerPatrol::DelayAttack() {
    co_await engine::WaitForSeconds{1};
    canAttack = true;
}

void SkeletonControllerPatrol::OnTriggerStay2D(engine::Collider2D& other) { DealDamage(collisionDamage, &other, true); }

void SkeletonControllerPatrol::AttackFinished() {
    log().Info("skeleton attack finished");
    if (PlayerWithin(attackRange)) LandSwing();
    // Runs for a hit and a miss alike; if isAttacking stayed set, the skeleton would stand still
    // and begin no new swing while the player is noticed.
    EndSwing();
    log().Info("false");
}

bool SkeletonControllerPatrol::PlayerWithin(float reach) {
    const engine::Transform* player = PlayerTransform();
    if (!player) return false;
    const engine::Vector3 self = transform().position();
    const engine::Vector3 p = player->position();
    return std::hypot(p.x - self.x, p.y - self.y) < reach;
}

void SkeletonControllerPatrol::EndSwing() {
    if (rb) rb->SetVelocity({0, rb->velocity().y});
    SetAnimatorBool(Params::playerIsNear, false);
    isAttacking = false;
}

void SkeletonControllerPatrol::DealDamage(int collision, engine::Collider2D* other, bool contact) {
    if (contact) {
        // The hit collider may sit on a child object, so the player is looked for on the object
        // that owns the body.
        engine::Rigidbody2D* body = other ? other->attachedRigidbody() : nullptr;
        if (!body) return;
        if (auto* player = body->gameObject().GetComponent<PlayerController>()) player->TakeDamage(collision);
        return;
    }
    // A swing has no collider to ask, so it goes to the current player without a distance test;
    // AttackFinished makes that test beforehand.
    if (PlayerController* target = Core::CurrentPlayer()) {
        target->TakeDamage(collision);
        SwingLanded(*target);
    }
}

void SkeletonControllerPatrol::BurstHitEffect(const engine::Ref<engine::GameObject>& effect, const PlayerController& player) {
    if (!effect) return;
    // A small random shift keeps repeated bursts from lying exactly on top of each other.
    const float dx = random().Range(-0.1f, 0.1f), dy = random().Range(-0.2f, 0.2f);
    const engine::Vector3 p = player.transform().position();
    engine::GameObject& burst = engine().Instantiate(*effect, {p.x + dx, p.y + dy, p.z}, engine::Quaternion::identity());
    if (auto* particles = burst.GetComponent<engine::ParticleSystem>()) {
        particles->Play();
        engine().Destroy(burst, particles->duration);
    } else {
        engine().Destroy(burst, 0.3f);
    }
}

void SkeletonControllerPatrol::TakeDamage(int damage, bool crit) {
    // Dead is final: a blow already on its way must not drop the loot or start the removal twice.
    if (!isAlive) return;
    // May go below zero: from 20, two hits of 15 leave 5 and then -10, and the bar is given that
    // -10 too.
    currentHealth -= damage;
    if (healthBar) {
        healthBar->ShowBar(true);
        healthBar->SetHealth(currentHealth);
    }
    PlayHurtSound();
    if (hasHurt && animator) animator->SetTrigger(Params::hurt);
    ShowDamage(damage, crit);
    log().Info("skeleton: " + std::to_string(currentHealth));
    if (currentHealth > 0) return;
    // Set before anything else in dying, so that a further TakeDamage or DetectPlayer returns at
    // once.
    isAlive = false;
    if (rb) rb->SetSimulated(false);
    // Comes after PlayHurtSound and before the death routine, so a kind can silence its hurt sound
    // here without cutting the death sound.
    Dies();
    StartRoutine(AnimateAndDie(animator, _audio));
}

void SkeletonControllerPatrol::SetAnimatorBool(std::string_view name, bool value) {
    if (animator) animator->SetBool(name, value);
}

}  // namespace Platformer::Mechanics
