// SpawnPoint: marks the object where the player comes back after a death (the shared model's
// spawnPoint), so it reads as such in a scene; it has no fields and does nothing of its own.
#pragma once

#include "engine/core/Behaviour.h"

namespace Platformer::Mechanics {

class SpawnPoint : public engine::Behaviour {};

}  // namespace Platformer::Mechanics
