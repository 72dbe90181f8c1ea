/*
 * Exposes the player's tunable statistics to level data and fills health and mana at the start.
 */
#include "game/mechanics/PlayerController.h"

namespace Platformer::Mechanics {

void PlayerController::Describe(engine::TypeBuilder<PlayerController>& t) {
    t.Field("controlEnabled", &PlayerController::controlEnabled)
        .Field("attackRange", &PlayerController::attackRange)
        .Field("minAttackDamege", &PlayerController::minAttackDamege)
        .Field("maxAttackDamege", &PlayerController::maxAttackDamege)
        .Field("critChance", &PlayerController::critChance)
        .Field("critModifier", &PlayerController::critModifier)
        .Field("maxHealth", &PlayerController::maxHealth)
        .Field("maxMana", &PlayerController::maxMana);
}


void PlayerController::Start() {
    // Copies the maxima as they stand at this moment: a maxHealth raised later leaves
    // currentHealth behind, and a maximum of 0 makes IsAlive false from the start.
    currentHealth = maxHealth;
    currentMana = maxMana;
}

}  // namespace Platformer::Mechanics
