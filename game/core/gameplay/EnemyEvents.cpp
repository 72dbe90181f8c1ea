#include "game/core/gameplay/EnemyEvents.h"

#include "game/core/gameplay/PlayerEvents.h"

namespace Platformer::Gameplay {

void HealthIsZero::Execute() { Core::Simulation::Schedule<PlayerDeath>(); }

}  // namespace Platformer::Gameplay
