// PlayerTokenCollision: the player picked up an item; its pick-up sound plays at the item.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/gameplay/PlayerEvents.h"

namespace Platformer::Mechanics {
class CollectibleItem;
}

namespace Platformer::Gameplay {

class PlayerTokenCollision : public ModelEvent<PlayerTokenCollision> {
public:
    engine::Ref<Mechanics::PlayerController> player;
    engine::Ref<Mechanics::CollectibleItem> item;
    void Execute() override;
};

}  // namespace Platformer::Gameplay
