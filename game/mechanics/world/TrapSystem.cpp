/*
 * Deals damage on a timer: the trigger callbacks record whether the player is inside, and Update
 * lands the hits.
 */
#include "game/mechanics/world/TrapSystem.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/player/PlayerController.h"

void TrapSystem::Describe(engine::TypeBuilder<TrapSystem>& t) { t.Field("dealDamage", &TrapSystem::dealDamage); }

void TrapSystem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    player = other;
    playerInRange = true;
}

void TrapSystem::OnTriggerExit2D(engine::Collider2D& other) {
    // The last hit's time stays, so stepping out and back in never hits early.
    if (other.gameObject().CompareTag("Player")) playerInRange = false;
}

void TrapSystem::Update() {
    if (!playerInRange || time().time() < nextAttackTime) return;
    // Counted from the moment of the hit, so a long frame causes no burst of hits. After a hit at
    // 10.0 s, a player who leaves and returns at 10.2 s is next hit at 10.5 s.
    nextAttackTime = time().time() + 0.5f;
    if (!player) return;
    if (auto* controller = player->gameObject().GetComponent<Platformer::Mechanics::PlayerController>())
        controller->TakeDamage(dealDamage);
}
