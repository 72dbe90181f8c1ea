/*
 * Names the game's layers; this must run before InstallGame looks up "Player" and "Enemy" to turn
 * off collisions within each.
 */
#include "game/GameLayers.h"

#include "engine/core/Layers.h"

namespace Platformer {

void NameGameLayers(engine::Layers& layers) {
    layers.SetName(3, "Player");
    layers.SetName(6, "Enemy");
    layers.SetName(7, "Ground");
    layers.SetName(8, "Platform");
    layers.SetName(9, "Projectile");
    layers.SetName(10, "Pickup");
    layers.SetName(11, "Trigger");
    layers.SetName(12, "Props");
}

}  // namespace Platformer
