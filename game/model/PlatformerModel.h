// The level's shared player-side record: one instance in the simulation's model registry, filled
// from the game controller's editor values.
#pragma once

#include "engine/core/Ref.h"

namespace engine {
class FollowCamera;
class GameObject;
class Transform;
template <class R>
class RecordFields;
}  // namespace engine

namespace Platformer::Mechanics {
class PlayerController;
}

namespace Platformer::Model {

class PlatformerModel {
public:
    /// The level's follow camera: let go of the player on death, back on respawn.
    engine::Ref<engine::FollowCamera> virtualCamera;
    /// The level's player; Core::CurrentPlayer() is how gameplay code reads it.
    engine::Ref<Mechanics::PlayerController> player;
    /// Where the spawn event puts the player back.
    engine::Ref<engine::Transform> spawnPoint;
    float jumpModifier = 1.5f;
    float jumpDeceleration = 0.5f;
    /// Hit-effect templates, and which of the two the player shows.
    engine::Ref<engine::GameObject> vfxHitEffect;
    engine::Ref<engine::GameObject> hitEffect;
    bool vfxHit = false;

    static void Describe(engine::RecordFields<PlatformerModel>& f);
};

}  // namespace Platformer::Model
