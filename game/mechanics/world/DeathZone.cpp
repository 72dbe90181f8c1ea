/*
 * Ignores trigger contacts from objects without a PlayerController; for the player it queues an
 * event naming this zone, which carries the consequences.
 */
#include "game/mechanics/world/DeathZone.h"

#include "engine/physics/Collider2D.h"
#include "game/core/gameplay/PlayerEvents.h"
#include "game/mechanics/player/PlayerController.h"

namespace Platformer::Mechanics {

void DeathZone::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<PlayerController>()) return;
    Core::Simulation::Schedule<Gameplay::PlayerEnteredDeathZone>().deathzone = this;
}

}  // namespace Platformer::Mechanics
