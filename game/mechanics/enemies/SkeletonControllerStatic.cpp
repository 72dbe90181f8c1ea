#include "game/mechanics/enemies/SkeletonControllerStatic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace Platformer::Mechanics {

void SkeletonControllerStatic::AttackStarts() { log().Info("true"); }

void SkeletonControllerStatic::PlayHurtSound() {
    if (_audio) _audio->Play();
}

// Its hurt clip is the source's own, so a killing blow would otherwise ring on under the death sound.
void SkeletonControllerStatic::Dies() {
    if (_audio) _audio->Stop();
}

}  // namespace Platformer::Mechanics
