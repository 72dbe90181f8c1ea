#include "game/GameTypes.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "game/core/SimulationBinding.h"
#include "game/mechanics/CharacterController2D.h"
#include "game/mechanics/DoubleJumpController.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/PlayerController.h"

namespace Platformer {

void RegisterGameTypes(engine::TypeRegistry& types) {
    types.Add<Mechanics::GameController, engine::Behaviour>("GameController");
    types.Add<Mechanics::PlayerController, engine::Behaviour>("PlayerController");
    types.Add<Mechanics::CharacterController2D, engine::Behaviour>("CharacterController2D");
    types.Add<Mechanics::DoubleJumpController, engine::Behaviour>("DoubleJumpController");
}

void InstallGame(engine::Engine& engine) {
    RegisterGameTypes(engine.types);
    for (const char* tag : {"Player", "Enemy", "Lootable", "Lever", "NpcShop", "Door", "Path", "Joystick", "HealthBar",
                            "ManaBar", "CoinText", "DiamondText", "ShopCanvas", "MainCamera"})
        engine.layers.AddTag(tag);
    engine.AddModule<Core::SimulationBinding>(engine);
    // Players pass through players and enemies through enemies.
    if (auto* physics = engine.GetModule<engine::Physics2D>()) {
        physics->IgnoreLayerCollision(engine.layers.NameToLayer("Player"), engine.layers.NameToLayer("Player"));
        physics->IgnoreLayerCollision(engine.layers.NameToLayer("Enemy"), engine.layers.NameToLayer("Enemy"));
    }
}

}  // namespace Platformer
