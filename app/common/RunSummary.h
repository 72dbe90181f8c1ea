// The one-line JSON summary a headless run ends with: the scene, frames, game time, the player and
// the living enemies.
#pragma once

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/core/Json.h"

namespace engine {
class SettingsStore;
}

namespace app {

/// The saved progress as it stands: every key the game keeps that is present, with its value.
engine::Json StoreSummary(const engine::SettingsStore& store);
/// Writes `values` (as StoreSummary gives them) into `store`; the reason when they are not the game's keys and types.
std::string RestoreProgress(engine::SettingsStore& store, const engine::Json& values);

/// {"scene", "frames", "time", "player" {x, y, health, maxHealth, mana, maxMana, coins, diamonds, controlEnabled}
/// when there is one, "enemies": the living enemies by kind {"SkeletonControllerMelee": 1, ...} (a
/// kind with none alive is left out), and "store": the saved-progress keys present after the run}.
engine::Json RunSummary(engine::Engine& engine, long frames);

}  // namespace app
