// PlayerController: the player's statistics and counters. The game controller loads the saved
// statistics into these fields on its first frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace Platformer::Mechanics {

class PlayerController : public engine::Behaviour {
public:
    bool controlEnabled = true;
    float attackRange = 0;
    int minAttackDamege = 16;
    int maxAttackDamege = 0;
    int critChance = 25;
    float critModifier = 1.5f;
    int maxHealth = 0;
    int maxMana = 0;
    int numberOfDiamonds = 0;
    int numberOfTokens = 0;

    static void Describe(engine::TypeBuilder<PlayerController>& t);

    /// First frame: health and mana start full.
    void Start() override;

    int CurrentHealth() const { return currentHealth; }
    int CurrentMana() const { return currentMana; }
    bool IsAlive() const { return currentHealth > 0; }

private:
    int currentHealth = 0;
    int currentMana = 0;
};

}  // namespace Platformer::Mechanics
