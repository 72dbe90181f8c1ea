#include "game/progress/SceneController.h"

#include <climits>

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/core/CurrentPlayer.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/progress/BestTime.h"
#include "game/progress/StopWatch.h"

using Platformer::Mechanics::PlayerController;

void SceneController::Describe(engine::TypeBuilder<SceneController>& t) {
    t.Field("currentScene", &SceneController::currentScene)
        .Method("StartMainMenuScene", &SceneController::StartMainMenuScene)
        .Method("StartIntroScene", &SceneController::StartIntroScene)
        .Method("StartOutroScene", &SceneController::StartOutroScene)
        .Method("StartLevelOneScene", &SceneController::StartLevelOneScene)
        .Method("StartLevelTwoScene", &SceneController::StartLevelTwoScene)
        .Method("StartLevelThreeScene", &SceneController::StartLevelThreeScene)
        .Method("StartLevelFourScene", &SceneController::StartLevelFourScene)
        .Method("ExitGame", &SceneController::ExitGame)
        .Method("NextLevel", &SceneController::NextLevel)
        .Method("SaveProgress", &SceneController::SaveProgress)
        .Method("SaveDiamonds", &SceneController::SaveDiamonds);
}

void SceneController::OnEnable() { Instance = this; }

void SceneController::OnDisable() {
    if (Instance == this) Instance = nullptr;
}

void SceneController::StartScene(const char* name) {
    currentScene = name;
    leaving = true;
    engine().sceneManager.LoadScene(name);
}

void SceneController::StartMainMenuScene() { StartScene(mainMenuScene); }
void SceneController::StartIntroScene() { StartScene(introScene); }
void SceneController::StartOutroScene() { StartScene(outroScene); }
void SceneController::StartLevelOneScene() { StartScene(levelOneScene); }
void SceneController::StartLevelTwoScene() { StartScene(levelTwoScene); }
void SceneController::StartLevelThreeScene() { StartScene(levelThreeScene); }
void SceneController::StartLevelFourScene() { StartScene(levelFourScene); }
void SceneController::ExitGame() { engine().Quit(); }

namespace {

// Each level of the chain: its done flag, its diamond key and the scene after it.
struct LevelExit {
    const char* scene;
    const char* doneKey;
    const char* diamondsKey;
    void (SceneController::*next)();
};

constexpr LevelExit LEVEL_EXITS[] = {
    {SceneController::levelOneScene, "levelOneDone", "levelOneNumberOfDiamonds", &SceneController::StartLevelTwoScene},
    {SceneController::levelTwoScene, "levelTwoDone", "levelTwoNumberOfDiamonds", &SceneController::StartLevelThreeScene},
    {SceneController::levelThreeScene, "levelThreeDone", "levelThreeNumberOfDiamonds", &SceneController::StartLevelFourScene},
    {SceneController::levelFourScene, "levelFourDone", "levelFourNumberOfDiamonds", &SceneController::StartOutroScene},
};

}  // namespace

bool SceneController::HasRunToSave() const {
    const StopWatch* watch = StopWatch::Instance.get();
    return Platformer::Core::CurrentPlayer() && watch && watch->HasStarted();
}

void SceneController::NextLevel() {
    if (leaving) return;
    const bool save = HasRunToSave();
    void (SceneController::*next)() = nullptr;
    {
        // Every write of one exit lands together, and on disk before the next scene is asked for.
        engine::SettingsStore::Transaction exit(engine().settings());
        if (save) SaveProgress();
        if (currentScene == mainMenuScene) next = &SceneController::StartLevelOneScene;
        for (const LevelExit& level : LEVEL_EXITS) {
            if (currentScene != level.scene) continue;
            if (save) {
                engine().settings().SetInt(level.doneKey, 1);
                SaveDiamonds(level.diamondsKey);
            }
            next = level.next;
            break;
        }
        if (save && !exit.Commit()) log().Warning("store: the progress of " + currentScene + " could not be saved");
    }
    if (next) (this->*next)();
}

void SceneController::SaveProgress() {
    PlayerController* player = Platformer::Core::CurrentPlayer();
    const StopWatch* watch = StopWatch::Instance.get();
    if (!player || !watch) return;
    engine::SettingsStore& store = engine().settings();
    store.SetInt("numberOfCoins", player->numberOfTokens);

    const std::string key = currentScene + "time";
    if (store.HasKey(key)) {
        const std::optional<BestTime::Duration> best = BestTime::Parse(store.GetString(key));
        if (!best) log().Warning("store: \"" + key + "\" does not hold a best time; the new one replaces it");
        else if (!(*best > watch->timeElapsed())) return;
    }
    store.SetString(key, BestTime::Format(watch->timeElapsed()));
}

void SceneController::SaveDiamonds(std::string key) {
    PlayerController* player = Platformer::Core::CurrentPlayer();
    if (!player) return;
    engine::SettingsStore& store = engine().settings();
    // A key holding another kind of value reads as the fallback, i.e. as absent.
    if (store.HasKey(key) && store.GetInt(key, INT_MIN) >= player->numberOfDiamonds) return;
    store.SetInt(key, player->numberOfDiamonds);
}
