// LootBoxSystem: the loot a breakable prop, a chest or an enemy drops. Every row drops, or with
// `uniqueItem` the rows in order up to the first whose band holds a roll of 0..99.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/mechanics/world/ItemToSpawn.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class LootBoxSystem : public engine::Behaviour {
public:
    bool uniqueItem = false;
    std::vector<ItemToSpawn> itemToSpawn;
    /// Where the loot appears; the dropper itself when empty.
    engine::Ref<engine::Transform> dropPoint;

    static void Describe(engine::TypeBuilder<LootBoxSystem>& t);

    void Start() override;
    /// Drops the loot once per call.
    void Spawnner();
    /// Drops row `i`'s copies around the drop point; `offset` has no effect.
    void SpawnItems(int i, engine::Vector3 offset = {});

private:
    /// The bands, worked out once; a drop before the first frame works them out early.
    void WorkOutBands();
    bool bandsReady = false;
};
