// The player's life-cycle events, due in game time through the event queue: death, respawn, input
// coming back, the death and victory zones, and the jump and landing notices others subscribe to.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/core/Simulation.h"
#include "game/model/PlatformerModel.h"

namespace Platformer::Mechanics {
class PlayerController;
class DeathZone;
class VictoryZone;
}  // namespace Platformer::Mechanics

namespace Platformer::Gameplay {

/// Events with a model take the shared record once, when the pool makes them.
template <class T>
class ModelEvent : public Core::Simulation::Event<T> {
public:
    std::shared_ptr<Model::PlatformerModel> model = Core::Simulation::GetModel<Model::PlatformerModel>();
};

/// Control comes back to the player.
class EnablePlayerInput : public ModelEvent<EnablePlayerInput> {
public:
    void Execute() override;
};

/// A player with no health left freezes, the camera lets go, and the respawn follows 1 s later.
class PlayerDeath : public ModelEvent<PlayerDeath> {
public:
    void Execute() override;
};

/// Back at the spawn point with full bars, still frozen; control returns 1 s later.
class PlayerSpawn : public ModelEvent<PlayerSpawn> {
public:
    void Execute() override;
};

class PlayerEnteredDeathZone : public ModelEvent<PlayerEnteredDeathZone> {
public:
    engine::Ref<Mechanics::DeathZone> deathzone;
    void Execute() override;
};

class PlayerEnteredVictoryZone : public ModelEvent<PlayerEnteredVictoryZone> {
public:
    engine::Ref<Mechanics::VictoryZone> victoryZone;
    void Execute() override;
};

class PlayerJumped : public Core::Simulation::Event<PlayerJumped> {
public:
    engine::Ref<Mechanics::PlayerController> player;
    void Execute() override;
};

/// Nothing of its own: subscribers hear of the landing.
class PlayerLanded : public Core::Simulation::Event<PlayerLanded> {
public:
    engine::Ref<Mechanics::PlayerController> player;
    void Execute() override {}
};

class PlayerStopJump : public Core::Simulation::Event<PlayerStopJump> {
public:
    engine::Ref<Mechanics::PlayerController> player;
    void Execute() override {}
};

}  // namespace Platformer::Gameplay
