// CollectibleController: one per level. It registers the items present when it is created and
// sweeps the collected ones away at a fixed rate, playing their collected look first.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Platformer::Mechanics {

class CollectibleItem;

class CollectibleController : public engine::Behaviour {
public:
    /// Sweeps per second.
    float frameRate = 12;
    /// The registered items; a slot is emptied when its item goes.
    std::vector<engine::Ref<CollectibleItem>> collectibles;
    /// Game time of the last sweep step.
    float nextFrameTime = 0;

    static void Describe(engine::TypeBuilder<CollectibleController>& t);

    void Awake() override;
    void Update() override;

    /// Every CollectibleItem in the loaded scene now, in the scene's order.
    void FindAllCollectiblesInScene();
    /// Tells each listed item its index and its controller.
    void RegisterCollectibles();
};

}  // namespace Platformer::Mechanics
