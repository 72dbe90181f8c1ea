/*
 * Ties each field of the record to the name it is described by.
 */
#include "game/model/PlatformerModel.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/FollowCamera.h"
#include "game/mechanics/player/PlayerController.h"

namespace Platformer::Model {

// Each string is separate from the member it points to, so a member can be renamed without
// changing the described name. A field added to the class stays undescribed until it is listed
// here.
void PlatformerModel::Describe(engine::RecordFields<PlatformerModel>& f) {
    f.Field("virtualCamera", &PlatformerModel::virtualCamera)
        .Field("player", &PlatformerModel::player)
        .Field("spawnPoint", &PlatformerModel::spawnPoint)
        .Field("jumpModifier", &PlatformerModel::jumpModifier)
        .Field("jumpDeceleration", &PlatformerModel::jumpDeceleration)
        .Field("vfxHitEffect", &PlatformerModel::vfxHitEffect)
        .Field("hitEffect", &PlatformerModel::hitEffect)
        .Field("vfxHit", &PlatformerModel::vfxHit);
}

}  // namespace Platformer::Model
