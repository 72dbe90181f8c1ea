// The one-line JSON summary a headless run ends with: the scene, frames, game time, the player and
// the living enemies.
#pragma once

#include "engine/runtime/Engine.h"
#include "engine/core/Json.h"

namespace app {

/// {"scene", "frames", "time", "player" {x, y, health, maxHealth, mana, maxMana, coins, diamonds, controlEnabled}
/// when there is one, "enemies": the living enemies by kind {"SkeletonControllerMelee": 1, ...} (a
/// kind with none alive is left out), and "store": the saved-progress keys present after the run}.
engine::Json RunSummary(engine::Engine& engine, long frames);

}  // namespace app
