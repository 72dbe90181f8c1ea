// ItemToSpawn: one row of a loot table: what drops, its weight out of a roll of 0..99, how many.
#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
template <class R>
class RecordFields;
}  // namespace engine

struct ItemToSpawn {
    engine::Ref<engine::GameObject> item;
    float spawnRate = 0;
    int sizeOfDrops = 1;
    /// The row's band of rolls, worked out by the dropper on its first frame.
    float minSpawnProb = 0;
    float maxSpawnProb = 0;

    static void Describe(engine::RecordFields<ItemToSpawn>& f);
};
