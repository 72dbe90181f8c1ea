#include "game/GameTypes.h"

#include "engine/runtime/Engine.h"
#include "engine/physics/Physics2D.h"
#include "game/core/SimulationBinding.h"
#include "game/mechanics/world/DeathZone.h"
#include "game/mechanics/player/CharacterController2D.h"
#include "game/mechanics/player/DoubleJumpController.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/mechanics/world/TrapSystem.h"
#include "game/progress/SceneController.h"
#include "game/ui/BtnEventHandler.h"
#include "game/ui/FloatingText.h"
#include "game/ui/HealthBar.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/MetaGameController.h"
#include "game/ui/OnScreenControls.h"
#include "game/ui/VideoController.h"
#include "game/view/ParallaxLayer.h"

namespace Platformer {

void RegisterGameTypes(engine::TypeRegistry& types) {
    types.Add<Mechanics::GameController, engine::Behaviour>("GameController");
    types.Add<Mechanics::PlayerController, engine::Behaviour>("PlayerController");
    types.Add<Mechanics::DeathZone, engine::Behaviour>("DeathZone");
    types.Add<Mechanics::VictoryZone, engine::Behaviour>("VictoryZone");
    types.Add<TrapSystem, engine::Behaviour>("TrapSystem");
    types.Add<Progress::SceneController, engine::Behaviour>("SceneController");
    types.Add<HudBar, engine::Behaviour>("HudBar");
    types.Add<HealthBarUI, HudBar>("HealthBarUI");
    types.Add<ManaBarUI, HudBar>("ManaBarUI");
    types.Add<HealthBar, HudBar>("HealthBar");
    types.Add<FloatingText, engine::Behaviour>("FloatingText");
    types.Add<BtnEventHandler, engine::Behaviour>("BtnEventHandler");
    types.Add<JumpHandler, BtnEventHandler>("JumpHandler");
    types.Add<DropHandler, BtnEventHandler>("DropHandler");
    types.Add<PauseHandler, engine::Behaviour>("PauseHandler");
    types.Add<UI::MainUIController, engine::Behaviour>("MainUIController");
    types.Add<UI::MetaGameController, engine::Behaviour>("MetaGameController");
    types.Add<UI::OnScreenControls, engine::Behaviour>("OnScreenControls");
    types.Add<View::ParallaxLayer, engine::Behaviour>("ParallaxLayer");
    types.Add<Mechanics::CharacterController2D, engine::Behaviour>("CharacterController2D");
    types.Add<Mechanics::DoubleJumpController, engine::Behaviour>("DoubleJumpController");
    types.Add<UI::VideoController, engine::Behaviour>("VideoController");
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
