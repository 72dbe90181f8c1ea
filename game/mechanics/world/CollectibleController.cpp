/*
 * Lists the scene's collectibles on waking, then polls them at a fixed rate. Items only mark
 * themselves as collected; a sweep here starts their animation, drops them from the list and
 * schedules their destruction.
 */
#include "game/mechanics/world/CollectibleController.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/world/CollectibleItem.h"

namespace Platformer::Mechanics {

void CollectibleController::Describe(engine::TypeBuilder<CollectibleController>& t) {
    t.Field("frameRate", &CollectibleController::frameRate);
}

void CollectibleController::Awake() {
    FindAllCollectiblesInScene();
    RegisterCollectibles();
}

void CollectibleController::FindAllCollectiblesInScene() {
    collectibles.clear();
    for (CollectibleItem* item : engine().activeScene().FindObjectsOfType<CollectibleItem>()) collectibles.emplace_back(item);
}

void CollectibleController::RegisterCollectibles() {
    for (std::size_t i = 0; i < collectibles.size(); ++i) {
        if (CollectibleItem* item = collectibles[i].get()) {
            // The index stays valid for the whole level because sweeps empty slots and never erase
            // them.
            item->collectibleIndex = static_cast<int>(i);
            item->controller = this;
        }
    }
}

void CollectibleController::Update() {
    // One period a pass: after a stall the sweep runs every frame until it has caught up.
    if (frameRate <= 0 || !(engine().time.time() - nextFrameTime > 1 / frameRate)) return;
    for (engine::Ref<CollectibleItem>& slot : collectibles) {
        CollectibleItem* item = slot.get();
        if (!item || !item->collected) continue;
        if (auto* animator = item->gameObject().GetComponent<engine::Animator>()) animator->SetBool("Collected", true);
        // Emptied at once, so a later sweep within the 0.1 s delay cannot destroy the item twice.
        slot.Reset();
        engine().Destroy(item->gameObject(), 0.1f);
    }
    // Advancing by one period, not to the current time, keeps the average rate.
    nextFrameTime += 1 / frameRate;
}

}  // namespace Platformer::Mechanics
