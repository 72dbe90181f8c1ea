// Enemy events, due in game time through the event queue: contacts between the player and the
// kinematic enemies, and what follows from them.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/Simulation.h"
#include "game/core/gameplay/PlayerEvents.h"

namespace Platformer::Mechanics {
class EnemyController;
class Health;
}  // namespace Platformer::Mechanics

namespace Platformer::Gameplay {

/// The player touched a patrol creature. Landing on it (the player's centre at least 0.2 above its
/// top) costs it a hit point, or its life; any other touch hurts the player.
class PlayerEnemyCollision : public ModelEvent<PlayerEnemyCollision> {
public:
    engine::Ref<Mechanics::EnemyController> enemy;
    engine::Ref<Mechanics::PlayerController> player;
    void Execute() override;

    /// How far the player's centre must be above the creature's top for a stomp.
    static constexpr float STOMP_HEIGHT = 0.2f;
    /// The little hop a stomp gives the player, units per second upwards.
    static constexpr float STOMP_BOUNCE = 4.0f;
};

/// A patrol creature was stomped to death.
class EnemyDeath : public Core::Simulation::Event<EnemyDeath> {
public:
    engine::Ref<Mechanics::EnemyController> enemy;
    void Execute() override;
};

/// Some health ran out; the player's death event follows (which does nothing to a living player).
class HealthIsZero : public Core::Simulation::Event<HealthIsZero> {
public:
    engine::Ref<Mechanics::Health> health;
    void Execute() override;
};

}  // namespace Platformer::Gameplay
