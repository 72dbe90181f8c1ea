#include "game/core/CurrentPlayer.h"

#include "game/core/Simulation.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/model/PlatformerModel.h"

namespace Platformer::Core {

Mechanics::PlayerController* CurrentPlayer() {
    // The model outlives scenes; its Ref reads empty once the level that held the player is gone.
    const auto model = Simulation::GetModel<Model::PlatformerModel>();
    return model ? model->player.get() : nullptr;
}

}  // namespace Platformer::Core
