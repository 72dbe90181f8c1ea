// The one-line JSON summary a headless run ends with: the scene, frames, game time and the player.
#pragma once

#include "engine/runtime/Engine.h"
#include "engine/core/Json.h"

namespace app {

/// {"scene", "frames", "time", "player" {x, y, health, maxHealth, mana, maxMana, coins, diamonds, controlEnabled}
/// when there is one, and "store": the saved-progress keys present after the run, with their values}.
engine::Json RunSummary(engine::Engine& engine, long frames);

}  // namespace app
