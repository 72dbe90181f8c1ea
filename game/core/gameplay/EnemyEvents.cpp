#include "game/core/gameplay/EnemyEvents.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanics/enemies/EnemyController.h"
#include "game/mechanics/enemies/Health.h"
#include "game/mechanics/player/CharacterController2D.h"
#include "game/mechanics/player/PlayerController.h"

namespace Platformer::Gameplay {

using Core::Simulation;

void PlayerEnemyCollision::Execute() {
    // Either side may be gone by now (a scene left, the creature already removed), and a creature
    // touched twice in one step dies of the first stomp only.
    Mechanics::EnemyController* e = enemy.get();
    Mechanics::PlayerController* p = player.get();
    if (!e || !p || e->IsDead()) return;
    const bool stomp = p->Bounds().center.y - STOMP_HEIGHT >= e->Bounds().max().y;
    if (!stomp) {
        // A death event would leave a living player untouched; a touch hurts instead, at most once
        // per invulnerable interval.
        p->TakeDamage(e->collisionDamage);
        return;
    }
    if (Mechanics::CharacterController2D* mover = p->characterController2D.get(); mover && mover->m_Rigidbody2D)
        mover->SetVelocity({mover->m_Rigidbody2D->velocity().x, std::max(mover->m_Rigidbody2D->velocity().y, STOMP_BOUNCE)});
    if (auto* health = e->gameObject().GetComponent<Mechanics::Health>()) {
        health->Decrement();
        if (health->currentHP > 0) return;
    }
    Simulation::Schedule<EnemyDeath>().enemy = e;
}

void EnemyDeath::Execute() {
    if (Mechanics::EnemyController* e = enemy.get()) e->Die();
}

void HealthIsZero::Execute() { Simulation::Schedule<PlayerDeath>(); }

}  // namespace Platformer::Gameplay
