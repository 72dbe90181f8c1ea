// The level's shared enemy-side record: the effect an enemy's landed swing shows on the player.
#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
template <class R>
class RecordFields;
}  // namespace engine

namespace Platformer::Model {

class EnemyModel {
public:
    engine::Ref<engine::GameObject> hitEffect;

    static void Describe(engine::RecordFields<EnemyModel>& f);
};

}  // namespace Platformer::Model
