// PlayerSkeletonCollision: the player came down on a skeleton. Landing with the player's centre at
// least 0.2 above the top of the skeleton's box costs the skeleton a hit point of its Health, when
// it has one. Due through the event queue like every contact outcome.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/gameplay/PlayerEvents.h"

namespace Platformer::Mechanics {
class PlayerController;
class SkeletonController;
}  // namespace Platformer::Mechanics

namespace Platformer::Gameplay {

class PlayerSkeletonCollision : public ModelEvent<PlayerSkeletonCollision> {
public:
    engine::Ref<Mechanics::SkeletonController> skeleton;
    engine::Ref<Mechanics::PlayerController> player;
    void Execute() override;

    /// How far the player's centre must be above the skeleton's top.
    static constexpr float STOMP_HEIGHT = 0.2f;
};

}  // namespace Platformer::Gameplay
