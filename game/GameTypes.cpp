#include "game/GameTypes.h"

#include <stdexcept>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/physics/Physics2D.h"
#include "game/GameControls.h"
#include "game/GameLayers.h"
#include "game/core/SimulationBinding.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/enemies/AnimationController.h"
#include "game/mechanics/enemies/BirdController.h"
#include "game/mechanics/enemies/BirdPath.h"
#include "game/mechanics/enemies/EnemyController.h"
#include "game/mechanics/enemies/Health.h"
#include "game/mechanics/enemies/KinematicObject.h"
#include "game/mechanics/enemies/PatrolPath.h"
#include "game/mechanics/enemies/Projectille.h"
#include "game/mechanics/enemies/SkeletonController.h"
#include "game/mechanics/enemies/SkeletonControllerArcher.h"
#include "game/mechanics/enemies/SkeletonControllerBoss.h"
#include "game/mechanics/enemies/SkeletonControllerMage.h"
#include "game/mechanics/enemies/SkeletonControllerMelee.h"
#include "game/mechanics/enemies/SkeletonControllerPatrol.h"
#include "game/mechanics/enemies/SkeletonControllerRanged.h"
#include "game/mechanics/enemies/SkeletonControllerStatic.h"
#include "game/mechanics/enemies/SpiderController.h"
#include "game/mechanics/player/CharacterController2D.h"
#include "game/mechanics/player/DoubleJumpController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/mechanics/player/SpawnPoint.h"
#include "game/mechanics/player/SwingAnimationController.h"
#include "game/mechanics/world/CollectibleController.h"
#include "game/mechanics/world/CollectibleItem.h"
#include "game/mechanics/world/DamageAbleObjects.h"
#include "game/mechanics/world/DeathZone.h"
#include "game/mechanics/world/DoorController.h"
#include "game/mechanics/world/BothWayPlatformController.h"
#include "game/mechanics/world/HammerTrap.h"
#include "game/mechanics/world/LeverController.h"
#include "game/mechanics/world/PlatformController.h"
#include "game/mechanics/world/PlatformPath.h"
#include "game/mechanics/world/PlatformerJumpPad.h"
#include "game/mechanics/world/PlatformerSpeedPad.h"
#include "game/mechanics/world/SwingingAxe.h"
#include "game/mechanics/world/LootBoxSystem.h"
#include "game/mechanics/world/PopUpSystem.h"
#include "game/mechanics/world/ShowSecretArea.h"
#include "game/mechanics/world/SimpleTrigger.h"
#include "game/mechanics/world/TrapSystem.h"
#include "game/mechanics/world/VictoryZone.h"
#include "game/options/OptionsModule.h"
#include "game/progress/NextLevel.h"
#include "game/progress/SceneController.h"
#include "game/progress/StopWatch.h"
#include "game/shop/BlackSmithController.h"
#include "game/shop/PurchaseRefusal.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopTemplate.h"
#include "game/shop/TabBtn.h"
#include "game/shop/TabGroup.h"
#include "game/ui/AttackHandler.h"
#include "game/ui/BtnEventHandler.h"
#include "game/ui/ControlsMenu.h"
#include "game/ui/DropHandler.h"
#include "game/ui/FloatingText.h"
#include "game/ui/HealthBar.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/HudBar.h"
#include "game/ui/JumpHandler.h"
#include "game/ui/ErrorPanel.h"
#include "game/ui/LeaveOnBack.h"
#include "game/ui/ControlHint.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/MainUIController.h"
#include "game/ui/ManaBarUI.h"
#include "game/ui/MetaGameController.h"
#include "game/ui/OnScreenControls.h"
#include "game/ui/OptionButton.h"
#include "game/ui/OptionsMenu.h"
#include "game/ui/PauseHandler.h"
#include "game/ui/SoundController.h"
#include "game/ui/SpecialAbilityHandler.h"
#include "game/ui/VideoController.h"
#include "game/view/BackgroundLoop.h"
#include "game/view/CMVcamController.h"
#include "game/view/CandleFireController.h"
#include "game/view/DestroyInSeconds.h"
#include "game/view/EmitParticlesOnLand.h"
#include "game/view/FPSDisplay.h"
#include "game/view/FollowTagged.h"
#include "game/view/GlowScript.h"
#include "game/view/Jiggler.h"
#include "game/view/Parallax.h"
#include "game/view/ParallaxLayer.h"
#include "game/view/PlayAudioClip.h"
#include "game/view/PointLightScript.h"
#include "game/view/RiseAndFade.h"
#include "game/view/StretchToTarget.h"
#include "game/view/TorchController.h"

namespace Platformer {

// The names level data uses for the game's components. A base is registered before the types
// derived from it, and each type names its nearest registered base (the registry checks this).
void RegisterGameTypes(engine::TypeRegistry& types) {
    // The level's hub: it ticks the event queue and hands out the shared models.
    types.Add<Mechanics::GameController, engine::Behaviour>("GameController");

    // The player: statistics, input and attacks, movement, and the double-jump and swing effects.
    types.Add<Mechanics::PlayerController, engine::Behaviour>("PlayerController");
    types.Add<Mechanics::CharacterController2D, engine::Behaviour>("CharacterController2D");
    types.Add<Mechanics::DoubleJumpController, engine::Behaviour>("DoubleJumpController");
    types.Add<Mechanics::SwingAnimationController, engine::Behaviour>("SwingAnimationController");
    types.Add<Mechanics::SpawnPoint, engine::Behaviour>("SpawnPoint");

    // World objects the player walks into.
    types.Add<Mechanics::DeathZone, engine::Behaviour>("DeathZone");
    types.Add<Mechanics::VictoryZone, engine::Behaviour>("VictoryZone");
    types.Add<TrapSystem, engine::Behaviour>("TrapSystem");
    types.Add<DoorController, engine::Behaviour>("DoorController");
    // Levers that open doors, hidden places, tutorial pop-ups and zones wired to one body.
    types.Add<LeverController, engine::Behaviour>("LeverController");
    types.Add<ShowSecretArea, engine::Behaviour>("ShowSecretArea");
    types.Add<PopUpSystem, engine::Behaviour>("PopUpSystem");
    types.Add<SimpleTrigger, engine::Behaviour>("SimpleTrigger");

    // Traps that move a damage area, platforms that carry or let the player through, and pads.
    types.Add<HammerTrap, engine::Behaviour>("HammerTrap");
    types.Add<SwingingAxe, engine::Behaviour>("SwingingAxe");
    types.Add<PlatformPath, engine::Behaviour>("PlatformPath");
    types.Add<PlatformController, engine::Behaviour>("PlatformController");
    types.Add<BothWayPlatformController, engine::Behaviour>("BothWayPlatformController");
    types.Add<PlatformerJumpPad, engine::Behaviour>("PlatformerJumpPad");
    types.Add<PlatformerSpeedPad, engine::Behaviour>("PlatformerSpeedPad");

    // Enemies: the base every hurtable enemy derives from, patrol ends, hit points, and missiles.
    types.Add<Mechanics::SkeletonController, engine::Behaviour>("SkeletonController");
    // The walking kinds: their shared patrol, then the melee skeleton, the guard and the spider.
    types.Add<Mechanics::SkeletonControllerPatrol, Mechanics::SkeletonController>("SkeletonControllerPatrol");
    types.Add<Mechanics::SkeletonControllerMelee, Mechanics::SkeletonControllerPatrol>("SkeletonControllerMelee");
    // The boss: a melee skeleton with two attacks whose death opens the level's door.
    types.Add<Mechanics::SkeletonControllerBoss, Mechanics::SkeletonControllerMelee>("SkeletonControllerBoss");
    types.Add<Mechanics::SkeletonControllerStatic, Mechanics::SkeletonControllerPatrol>("SkeletonControllerStatic");
    types.Add<Mechanics::SpiderController, Mechanics::SkeletonControllerPatrol>("SpiderController");
    types.Add<Mechanics::PatrolPath, engine::Behaviour>("PatrolPath");
    types.Add<Mechanics::Health, engine::Behaviour>("Health");
    types.Add<Projectille, engine::Behaviour>("Projectille");
    // The archer and the mage: one shared behaviour, two log lines.
    types.Add<Mechanics::SkeletonControllerRanged, Mechanics::SkeletonController>("SkeletonControllerRanged");
    types.Add<Mechanics::SkeletonControllerArcher, Mechanics::SkeletonControllerRanged>("SkeletonControllerArcher");
    types.Add<Mechanics::SkeletonControllerMage, Mechanics::SkeletonControllerRanged>("SkeletonControllerMage");

    // Patrol creatures: a body that moves itself by casting, its walking and jumping, and the patrol.
    types.Add<Mechanics::KinematicObject, engine::Behaviour>("KinematicObject");
    types.Add<Mechanics::AnimationController, Mechanics::KinematicObject>("AnimationController");
    types.Add<Mechanics::EnemyController, engine::Behaviour>("EnemyController");

    // Ambient birds: they walk, peck and fly off, and neither hurt nor get hurt.
    types.Add<BirdPath, engine::Behaviour>("BirdPath");
    types.Add<BirdController, engine::Behaviour>("BirdController");

    // Props that break and chests that open under the sword, and the loot they and enemies drop.
    types.Add<DamageAbleObjects, engine::Behaviour>("DamageAbleObjects");
    types.Add<LootBoxSystem, engine::Behaviour>("LootBoxSystem");

    // Collectibles: the items, and the level's sweep that removes the picked ones.
    types.Add<Mechanics::CollectibleItem, engine::Behaviour>("CollectibleItem");
    types.Add<Mechanics::CollectibleController, engine::Behaviour>("CollectibleController");

    // The HUD: the player's bars, enemies' bars and floating texts.
    types.Add<HudBar, engine::Behaviour>("HudBar");
    types.Add<HealthBarUI, HudBar>("HealthBarUI");
    types.Add<ManaBarUI, HudBar>("ManaBarUI");
    types.Add<HealthBar, HudBar>("HealthBar");
    types.Add<FloatingText, engine::Behaviour>("FloatingText");

    // Touch controls: the buttons, and what shows them.
    types.Add<BtnEventHandler, engine::Behaviour>("BtnEventHandler");
    types.Add<AttackHandler, BtnEventHandler>("AttackHandler");
    types.Add<JumpHandler, BtnEventHandler>("JumpHandler");
    types.Add<DropHandler, BtnEventHandler>("DropHandler");
    types.Add<SpecialAbilityHandler, engine::Behaviour>("SpecialAbilityHandler");
    types.Add<PauseHandler, engine::Behaviour>("PauseHandler");
    types.Add<UI::OnScreenControls, engine::Behaviour>("OnScreenControls");

    // The in-game menu overlay and its pages.
    types.Add<UI::MetaGameController, engine::Behaviour>("MetaGameController");
    types.Add<UI::MainUIController, engine::Behaviour>("MainUIController");

    // The blacksmith and his shop screen: panels, tabs and purchase buttons.
    types.Add<BlackSmithController, engine::Behaviour>("BlackSmithController");
    types.Add<ShopManager, engine::Behaviour>("ShopManager");
    types.Add<ShopTemplate, engine::Behaviour>("ShopTemplate");
    types.Add<TabGroup, engine::Behaviour>("TabGroup");
    types.Add<TabBtn, engine::Selectable>("TabBtn");
    types.Add<PurchaseRefusal, engine::Behaviour>("PurchaseRefusal");

    // Progress: the scene chain and saved progress, the run timer and the level exit.
    types.Add<SceneController, engine::Behaviour>("SceneController");
    types.Add<StopWatch, engine::Behaviour>("StopWatch");
    types.Add<NextLevel, engine::Behaviour>("NextLevel");

    // The main menu, the sound switch and the intro and outro videos.
    types.Add<MainMenuController, engine::Behaviour>("MainMenuController");
    types.Add<SoundController, engine::Behaviour>("SoundController");
    // The options screen: its pages, the buttons that step a setting, and the controls page.
    types.Add<OptionsMenu, engine::Behaviour>("OptionsMenu");
    types.Add<OptionButton, engine::Button>("OptionButton");
    types.Add<ControlsMenu, engine::Behaviour>("ControlsMenu");
    types.Add<VideoController, engine::Behaviour>("VideoController");
    // The menu's notice of a level that could not be loaded.
    types.Add<ErrorPanel, engine::Behaviour>("ErrorPanel");
    types.Add<LeaveOnBack, engine::Behaviour>("LeaveOnBack");
    types.Add<ControlHint, engine::Behaviour>("ControlHint");

    // The view: background layers that follow the camera, the floating texts' motion, dust puffs on
    // landings and creature deaths, the camera jolt, wobbles, timed clean-up and the frame-time readout.
    types.Add<View::ParallaxLayer, engine::Behaviour>("ParallaxLayer");
    types.Add<View::RiseAndFade, engine::Behaviour>("RiseAndFade");
    types.Add<View::StretchToTarget, engine::Behaviour>("StretchToTarget");
    types.Add<EmitParticlesOnLand, engine::Behaviour>("EmitParticlesOnLand");
    types.Add<CMVcamController, engine::Behaviour>("CMVcamController");
    types.Add<DestroyInSeconds, engine::Behaviour>("DestroyInSeconds");
    types.Add<FPSDisplay, engine::Behaviour>("FPSDisplay");
    types.Add<Jiggler, engine::Behaviour>("Jiggler");
    // Backdrops trailing the camera by a fraction, and the endless tiled backdrop that drifts on its own.
    types.Add<Parallax, engine::Behaviour>("Parallax");
    types.Add<BackgroundLoop, engine::Behaviour>("BackgroundLoop");
    // Fire, light and ambient sound: flickers, flame phases and sounds timed to animation states.
    types.Add<PlayAudioClip, engine::StateMachineBehaviour>("PlayAudioClip");
    types.Add<GlowScript, engine::Behaviour>("GlowScript");
    types.Add<PointLightScript, engine::Behaviour>("PointLightScript");
    types.Add<TorchController, engine::Behaviour>("TorchController");
    types.Add<CandleFireController, engine::Behaviour>("CandleFireController");
    types.Add<FollowTagged, engine::Behaviour>("FollowTagged");
    // The panel a designer's level shows its load errors in (frostbound --level).
}

void InstallGame(engine::Engine& engine) {
    RegisterGameTypes(engine.types);
    NameGameLayers(engine.layers);
    DefineGameControls(engine.input);
#ifndef NDEBUG
    // A skipped base hides its fields and methods from data; cheap enough to check on each debug start.
    if (const auto problems = engine.types.CheckBases(); !problems.empty()) {
        std::string text = "type registry:";
        for (const std::string& p : problems) text += "\n  " + p;
        throw std::logic_error(text);
    }
#endif
    for (const char* tag : {"Player", "Enemy", "Lootable", "Lever", "NpcShop", "Door", "Path", "Joystick", "HealthBar",
                            "ManaBar", "CoinText", "DiamondText", "ShopCanvas", "MainCamera"})
        engine.layers.AddTag(tag);
    engine.AddModule<Core::SimulationBinding>(engine);
    // After the controls are declared: the options bring the player's own bindings.
    engine.AddModule<Options::OptionsModule>(engine);
    // Players pass through players and enemies through enemies.
    if (auto* physics = engine.GetModule<engine::Physics2D>()) {
        physics->IgnoreLayerCollision(engine.layers.NameToLayer("Player"), engine.layers.NameToLayer("Player"));
        physics->IgnoreLayerCollision(engine.layers.NameToLayer("Enemy"), engine.layers.NameToLayer("Enemy"));
    }
}

}  // namespace Platformer
