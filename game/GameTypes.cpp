#include "game/GameTypes.h"

#include "engine/core/Engine.h"
#include "game/core/SimulationBinding.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/PlayerController.h"

namespace Platformer {

void RegisterGameTypes(engine::TypeRegistry& types) {
    types.Add<Mechanics::GameController, engine::Behaviour>("GameController");
    types.Add<Mechanics::PlayerController, engine::Behaviour>("PlayerController");
}

void InstallGame(engine::Engine& engine) {
    RegisterGameTypes(engine.types);
    for (const char* tag : {"Player", "Enemy", "Lootable", "Lever", "NpcShop", "Door", "Path", "Joystick", "HealthBar",
                            "ManaBar", "CoinText", "DiamondText", "ShopCanvas", "MainCamera"})
        engine.layers.AddTag(tag);
    engine.AddModule<Core::SimulationBinding>(engine);
}

}  // namespace Platformer
