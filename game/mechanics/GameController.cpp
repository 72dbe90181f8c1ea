#include "game/mechanics/GameController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/AudioEffects.h"
#include "game/core/Simulation.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/model/EnemyModel.h"
#include "game/model/PlatformerModel.h"
#include "game/progress/SceneController.h"

namespace Platformer::Mechanics {

GameController::GameController()
    : model(Core::Simulation::GetModel<Model::PlatformerModel>()),
      enemyModel(Core::Simulation::GetModel<Model::EnemyModel>()) {}

void GameController::Describe(engine::TypeBuilder<GameController>& t) {
    t.Field("model", &GameController::levelModel)
        .Field("diamondText", &GameController::diamondText)
        .Field("coinText", &GameController::coinText)
        .Field("enemyModel", &GameController::levelEnemyModel)
        .Field("playerController", &GameController::playerController)
        .Field("sceneController", &GameController::sceneController)
        .Field("audioSource", &GameController::audioSource)
        .Method("UpdateCoins", &GameController::UpdateCoins);
}

void GameController::Awake() {
    if (levelModel && model) *model = *levelModel;
    if (levelEnemyModel && enemyModel) *enemyModel = *levelEnemyModel;
}

void GameController::OnEnable() { Instance = this; }

void GameController::OnDisable() {
    if (Instance == this) Instance = nullptr;
}

void GameController::Update() {
    if (Instance == this) Core::Simulation::Tick();
}

void GameController::Start() {
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (audioSource) StartRoutine(AudioEffects::FadeIn(audioSource, 10));

    // The tagged HUD objects and the player are required level data: without one, set-up stops there.
    auto findTagged = [&](engine::Ref<engine::Text>& field, const char* tag) {
        if (field) return true;
        field = engine().FindComponentWithTag<engine::Text>(tag);
        if (!field) log().Error(std::string("GameController: no text label tagged \"") + tag + "\"");
        return static_cast<bool>(field);
    };
    if (!findTagged(coinText, "CoinText") || !findTagged(diamondText, "DiamondText")) return;
    if (!sceneController) sceneController = gameObject().GetComponent<SceneController>();

    if (!playerController) {
        engine::GameObject* player = engine().FindWithTag("Player");
        if (!player) {
            log().Error("GameController: no object tagged \"Player\"");
            return;
        }
        playerController = player->GetComponent<PlayerController>();
        model->player = playerController;
    }
    // Everyone else finds the player through the model, so a level that names only the controller's
    // player still shares it.
    if (!model->player) model->player = playerController;
    if (playerController) LoadPlayerStatistics();
}

void GameController::LoadPlayerStatistics() {
    const engine::SettingsStore& store = engine().settings();
    PlayerController& player = *playerController;
    player.numberOfTokens = store.GetInt("numberOfCoins", 0);
    player.maxHealth = store.GetInt("maxHealth", 100);
    player.maxMana = store.GetInt("maxMana", 4);
    player.maxAttackDamege = store.GetInt("maxAttackDemage", 23);
    player.minAttackDamege = store.GetInt("minAttackDemage", 16);
    player.attackRange = store.GetFloat("attackRange", 0.25f);
    if (coinText) coinText->text = std::to_string(player.numberOfTokens);
}

void GameController::UpdateCoins() {
    if (playerController) playerController->numberOfTokens = engine().settings().GetInt("numberOfCoins", 0);
}

void GameController::ResetSurfaceArc(engine::Ref<engine::PlatformEffector2D> platformEffector, float surfaceArc) {
    StartRoutine(ResetSurfaceArcCoroutine(platformEffector, surfaceArc));
}

engine::Routine GameController::ResetSurfaceArcCoroutine(engine::Ref<engine::PlatformEffector2D> platformEffector,
                                                         float surfaceArc) {
    co_await engine::WaitForSeconds{0.5f};
    // The platform may have gone in the meantime; the Ref then reads empty.
    if (platformEffector) platformEffector->surfaceArc = surfaceArc;
}

}  // namespace Platformer::Mechanics
