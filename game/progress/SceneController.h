// SceneController: one in every scene. It knows the scene it sits in, starts the other scenes of the
// chain, ends the application, and at a level's exit saves progress and moves on.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class SceneController : public engine::Behaviour {
public:
    static constexpr const char* mainMenuScene = "MainMenuScene";
    static constexpr const char* introScene = "IntroScene";
    static constexpr const char* levelOneScene = "Tutorial_level_winter";
    static constexpr const char* levelTwoScene = "CaveLevel";
    static constexpr const char* levelThreeScene = "Second_level_winter";
    static constexpr const char* levelFourScene = "DungeonLevel";
    static constexpr const char* outroScene = "OutroScene";

    /// The scene that holds this controller; each scene's controller names its own.
    std::string currentScene = mainMenuScene;

    /// The controller of the loaded scene, or nothing.
    static inline engine::Ref<SceneController> Instance;

    static void Describe(engine::TypeBuilder<SceneController>& t);

    void OnEnable() override;
    void OnDisable() override;

    void StartMainMenuScene();
    void StartIntroScene();
    void StartOutroScene();
    void StartLevelOneScene();
    void StartLevelTwoScene();
    void StartLevelThreeScene();
    void StartLevelFourScene();
    void ExitGame();

    /// The level exit: saves coins, the best time, the done flag and the diamonds in one transaction,
    /// then loads the next scene of the chain. Without a player and a started timer it saves nothing.
    void NextLevel();
    /// Stores the coin count and, when the run was strictly faster than the stored one, its time.
    void SaveProgress();
    /// Stores the player's diamonds under `key` unless the store already holds as many or more.
    void SaveDiamonds(std::string key);

private:
    void StartScene(const char* name);
    bool HasRunToSave() const;

    // Set once a scene has been asked for: a second touch of the exit in the same frame must not
    // save the next level's progress under the name it has just been given.
    bool leaving = false;
};
