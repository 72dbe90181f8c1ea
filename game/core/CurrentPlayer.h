// The one way gameplay code finds the current level's player: the shared model's. Events, buttons
// and effects all ask here, so a level without a player (menus, tools) reads the same everywhere.
#pragma once

namespace Platformer::Mechanics {
class PlayerController;
}

namespace Platformer::Core {

/// The current level's player, or null when there is none (no level loaded, no player in it, or the
/// shared model was destroyed). Use it within the call; keep an engine::Ref to hold it longer.
Mechanics::PlayerController* CurrentPlayer();

}  // namespace Platformer::Core
