#include "game/mechanics/world/PlayerTokenCollision.h"

#include "engine/audio/Audio.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/world/CollectibleItem.h"

namespace Platformer::Gameplay {

void PlayerTokenCollision::Execute() {
    // The item may be gone by now (swept, or its scene left); then there is nothing to hear.
    Mechanics::CollectibleItem* picked = item.get();
    if (!picked || !picked->CollectibleAudio) return;
    if (auto* audio = picked->engine().GetModule<engine::Audio>())
        audio->PlayClipAtPoint(picked->CollectibleAudio, picked->transform().position());
}

}  // namespace Platformer::Gameplay
