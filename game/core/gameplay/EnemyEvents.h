// Enemy events, due in game time through the event queue: contacts between the player and the
// kinematic enemies, and what follows from them.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/Simulation.h"

namespace Platformer::Mechanics {
class Health;
}

namespace Platformer::Gameplay {

/// Some health ran out; the player's death event follows (which does nothing to a living player).
class HealthIsZero : public Core::Simulation::Event<HealthIsZero> {
public:
    engine::Ref<Mechanics::Health> health;
    void Execute() override;
};

}  // namespace Platformer::Gameplay
