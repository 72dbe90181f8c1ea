#include "game/mechanics/enemies/EnemyController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/core/Simulation.h"
#include "game/core/gameplay/EnemyEvents.h"
#include "game/mechanics/enemies/AnimationController.h"
#include "game/mechanics/enemies/CreatureAnim.h"
#include "game/mechanics/player/PlayerController.h"

namespace Platformer::Mechanics {

void EnemyController::Describe(engine::TypeBuilder<EnemyController>& t) {
    t.Field("path", &EnemyController::path)
        .Field("ouch", &EnemyController::ouch)
        .Field("collisionDamage", &EnemyController::collisionDamage);
}

void EnemyController::Awake() {
    control = gameObject().GetComponent<AnimationController>();
    _collider = gameObject().GetComponent<engine::Collider2D>();
    _audio = gameObject().GetComponent<engine::AudioSource>();
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
}

void EnemyController::Start() {
    // The creature's own path stays where it was placed: as a child it would move with the creature,
    // and the point it chases would never be reached. Let go of here rather than on waking, so the
    // path wakes with the creature; the body has not moved sideways yet (it needs ground first).
    if (path && &path->gameObject() != &gameObject() && path->transform().IsChildOf(transform())) {
        path->transform().SetParent(nullptr, true);
        ownsPath = true;
    }
}

engine::Bounds EnemyController::Bounds() const {
    if (_collider) return _collider->bounds();
    return engine::Bounds(transform().position(), engine::Vector3());
}

void EnemyController::Update() {
    if (!path || !control) return;
    if (!mover) mover = path->CreateMover(control->maxSpeed * 0.5f);
    control->move.x = std::clamp(mover->Position(time().time()).x - transform().position().x, -1.0f, 1.0f);
}

void EnemyController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    PlayerController* player = other ? other->GetComponent<PlayerController>() : nullptr;
    if (!player) return;
    auto& ev = Core::Simulation::Schedule<Gameplay::PlayerEnemyCollision>();
    ev.enemy = this;
    ev.player = player;
}

void EnemyController::Die() {
    if (dead) return;
    dead = true;
    if (_collider) _collider->SetEnabled(false);
    if (control) control->SetEnabled(false);
    if (_audio && ouch) _audio->PlayOneShot(ouch);
    if (auto* animator = gameObject().GetComponent<engine::Animator>();
        animator && animator->HasParameter(CreatureAnim::Params::death))
        animator->SetTrigger(CreatureAnim::Params::death);
    // Its collider gone, the body falls through the floor: drawn behind the ground's tiles it sinks
    // out of sight, and it is removed before it falls for ever.
    if (spriteRenderer) spriteRenderer->sortingOrder = -1;
    engine().Destroy(gameObject(), REMOVE_AFTER_DEATH);
}

void EnemyController::OnDestroy() {
    if (ownsPath && path) engine().Destroy(path->gameObject());
}

}  // namespace Platformer::Mechanics
