/*
 * Steps currentHP one point at a time inside 0 to maxHP, and a Decrement that ends at zero queues
 * HealthIsZero.
 */
#include "game/mechanics/enemies/Health.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "game/core/Simulation.h"
#include "game/core/gameplay/EnemyEvents.h"

namespace Platformer::Mechanics {

void Health::Describe(engine::TypeBuilder<Health>& t) { t.Field("maxHP", &Health::maxHP); }

void Health::Awake() { currentHP = maxHP; }

void Health::Increment() { currentHP = std::clamp(currentHP + 1, 0, maxHP); }

void Health::Decrement() {
    currentHP = std::clamp(currentHP - 1, 0, maxHP);
    if (currentHP == 0) Core::Simulation::Schedule<Gameplay::HealthIsZero>().health = this;
}

// From 3 it steps 2, 1, 0 and queues one event; at zero already it queues none.
void Health::Die() {
    while (currentHP > 0) Decrement();
}

}  // namespace Platformer::Mechanics
