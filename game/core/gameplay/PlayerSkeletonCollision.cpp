#include "game/core/gameplay/PlayerSkeletonCollision.h"

#include "game/mechanics/enemies/Health.h"
#include "game/mechanics/enemies/SkeletonController.h"
#include "game/mechanics/player/PlayerController.h"

namespace Platformer::Gameplay {

void PlayerSkeletonCollision::Execute() {
    // Either side may be gone by the time the event falls due.
    if (!skeleton || !player) return;
    const float c = player->Bounds().center.y;
    const float m = skeleton->bounds.max().y;
    if (c - STOMP_HEIGHT < m) return;
    if (auto* health = skeleton->gameObject().GetComponent<Mechanics::Health>()) health->Decrement();
}

}  // namespace Platformer::Gameplay
