// GameController: the level's hub. While it is the current instance it ticks the event queue every
// frame; on its first frame it finds its references by tag, fades the music in and loads the saved
// statistics into the player. It carries the shared player and enemy models.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class PlatformEffector2D;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Platformer::Model {
class EnemyModel;
class PlatformerModel;
}  // namespace Platformer::Model

class SceneController;

namespace Platformer::Mechanics {

class PlayerController;

class GameController : public engine::Behaviour {
public:
    /// The registry's shared records, taken on construction; the level's data fills them.
    std::shared_ptr<Model::PlatformerModel> model;
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::Text> coinText;
    std::shared_ptr<Model::EnemyModel> enemyModel;
    engine::Ref<PlayerController> playerController;
    engine::Ref<SceneController> sceneController;
    engine::Ref<engine::AudioSource> audioSource;

    /// The current game controller, or nothing.
    static inline engine::Ref<GameController> Instance;

    GameController();
    static void Describe(engine::TypeBuilder<GameController>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    /// Re-reads the saved coin count into the player (bound to editor actions).
    void UpdateCoins();

    /// Sets the effector's surface arc to `surfaceArc` half a second of game time from now. The wait
    /// runs on this controller, so it outlives a platform that is deactivated meanwhile.
    void ResetSurfaceArc(engine::Ref<engine::PlatformEffector2D> platformEffector, float surfaceArc);
    /// The wait itself; platforms start it on Instance.
    engine::Routine ResetSurfaceArcCoroutine(engine::Ref<engine::PlatformEffector2D> platformEffector, float surfaceArc);

private:
    void LoadPlayerStatistics();
};

}  // namespace Platformer::Mechanics
