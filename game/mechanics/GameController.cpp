/*
 * Runs a level's start-up and its event clock. Level data lands in private copies, Awake pours
 * them into the shared records, and Start then looks up the references the data left empty and
 * loads the saved statistics into the player. Update drives the event queue, but only from the
 * controller that Instance names, which OnEnable and OnDisable keep current. Timed work, such as
 * the music fade and the surface arc reset, runs as routines on this controller.
 */
#include "game/mechanics/GameController.h"

#include <limits>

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
#include "game/progress/StoredValue.h"

namespace Platformer::Mechanics {

GameController::GameController()
    : model(Core::Simulation::GetModel<Model::PlatformerModel>()),
      enemyModel(Core::Simulation::GetModel<Model::EnemyModel>()) {}

void GameController::Describe(engine::TypeBuilder<GameController>& t) {
    // The names "model" and "enemyModel" bind to the private optional copies, not to the public
    // pointers of the same name, so reading a level's data leaves the shared records alone until
    // Awake.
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
    // The values are assigned into the existing record rather than swapping the pointer, because
    // pooled events took their pointer to it once and would go on reading the old one. An empty
    // optional leaves the record as it is.
    if (levelModel && model) *model = *levelModel;
    if (levelEnemyModel && enemyModel) *enemyModel = *levelEnemyModel;
}

void GameController::OnEnable() { Instance = this; }

void GameController::OnDisable() {
    // Another controller may have enabled itself first; clearing Instance regardless would then
    // stop the queue.
    if (Instance == this) Instance = nullptr;
}

void GameController::Update() {
    if (Instance == this) Core::Simulation::Tick();
}

void GameController::Start() {
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
    // Started before the required lookups, so a missing label or player does not cost the level
    // its music.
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
    engine::Log& warnings = log();
    // What the shop can raise them to is far inside these; beyond them the game stops making sense.
    player.numberOfTokens = StoredValue::Int(store, warnings, "numberOfCoins", 0, 0, std::numeric_limits<int>::max());
    player.maxHealth = StoredValue::Int(store, warnings, "maxHealth", 100, 1, 100000);
    player.maxMana = StoredValue::Int(store, warnings, "maxMana", 4, 0, 1000);
    // The maximum is read before the minimum because it serves as the minimum's upper limit: with
    // 23 loaded, the minimum is read with the limits 0 and 23. The keys' spelling is part of the
    // saved data, so changing it here alone would miss values already stored.
    player.maxAttackDamege = StoredValue::Int(store, warnings, "maxAttackDemage", 23, 0, 100000);
    player.minAttackDamege = StoredValue::Int(store, warnings, "minAttackDemage", 16, 0, player.maxAttackDamege);
    player.attackRange = StoredValue::Float(store, warnings, "attackRange", 0.25f, 0.01f, 10.0f);
    if (coinText) coinText->text = std::to_string(player.numberOfTokens);
}

void GameController::UpdateCoins() {
    if (playerController)
        playerController->numberOfTokens =
            StoredValue::Int(engine().settings(), log(), "numberOfCoins", 0, 0, std::numeric_limits<int>::max());
}

void GameController::ResetSurfaceArc(engine::Ref<engine::PlatformEffector2D> platformEffector, float surfaceArc) {
    StartRoutine(ResetSurfaceArcCoroutine(platformEffector, surfaceArc));
}

// Both parameters are taken by value, so the coroutine's frame keeps its own copies across the
// wait, after ResetSurfaceArc has returned.
engine::Routine GameController::ResetSurfaceArcCoroutine(engine::Ref<engine::PlatformEffector2D> platformEffector,
                                                         float surfaceArc) {
    co_await engine::WaitForSeconds{0.5f};
    // The platform may have gone in the meantime; the Ref then reads empty.
    if (platformEffector) platformEffector->surfaceArc = surfaceArc;
}

}  // namespace Platformer::Mechanics
