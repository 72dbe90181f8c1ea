// The level's shared enemy-side record: the effect an enemy's landed swing shows on the player.
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Platformer::Model {

class EnemyModel {
public:
    engine::Ref<engine::GameObject> hitEffect;

    static void Describe(engine::RecordFields<EnemyModel>& f) { f.Field("hitEffect", &EnemyModel::hitEffect); }
};

}  // namespace Platformer::Model
