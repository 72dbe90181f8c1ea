/*
 * Ties the record's one field to the name it is described by.
 */
#include "game/model/EnemyModel.h"

#include "engine/core/FieldCodec.h"

namespace Platformer::Model {

void EnemyModel::Describe(engine::RecordFields<EnemyModel>& f) { f.Field("hitEffect", &EnemyModel::hitEffect); }

}  // namespace Platformer::Model
