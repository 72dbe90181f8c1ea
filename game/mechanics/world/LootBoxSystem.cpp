/*
 * Drops loot by turning each row's weight into a band of whole-number rolls and instantiating
 * copies around a drop point. Spawnner readies the drop point and the bands, draws one roll for
 * the whole call, then walks the rows in order through SpawnItems. The bands depend on row order,
 * since each starts where the one before it ended.
 */
#include "game/mechanics/world/LootBoxSystem.h"

#include <cmath>
#include <numbers>

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"

void ItemToSpawn::Describe(engine::RecordFields<ItemToSpawn>& f) {
    f.Field("item", &ItemToSpawn::item).Field("spawnRate", &ItemToSpawn::spawnRate).Field("sizeOfDrops", &ItemToSpawn::sizeOfDrops);
}

void LootBoxSystem::Describe(engine::TypeBuilder<LootBoxSystem>& t) {
    t.Field("uniqueItem", &LootBoxSystem::uniqueItem)
        .Field("itemToSpawn", &LootBoxSystem::itemToSpawn)
        .Field("dropPoint", &LootBoxSystem::dropPoint);
}

void LootBoxSystem::Start() {
    if (!dropPoint) dropPoint = &transform();
    WorkOutBands();
}

void LootBoxSystem::WorkOutBands() {
    if (bandsReady) return;
    bandsReady = true;
    for (size_t i = 0; i < itemToSpawn.size(); ++i) {
        ItemToSpawn& row = itemToSpawn[i];
        // Weights 30 and 50 give the bands 0..29 and 30..79; a roll of 80..99 then falls in no
        // band. A weight of 0 gives an empty band, such as 30..29, which no roll matches, and the
        // next row still starts at 30.
        row.minSpawnProb = i == 0 ? 0 : itemToSpawn[i - 1].maxSpawnProb + 1;
        row.maxSpawnProb = row.minSpawnProb + row.spawnRate - 1;
    }
}

void LootBoxSystem::Spawnner() {
    // An enemy may die before its dropper's first frame.
    if (!dropPoint) dropPoint = &transform();
    WorkOutBands();
    const float roll = static_cast<float>(random().Range(0, 100));
    for (size_t i = 0; i < itemToSpawn.size(); ++i) {
        SpawnItems(static_cast<int>(i));
        // The test comes after the drop, so with the bands 0..29 and 30..79 a roll of 45 drops
        // both rows and stops there.
        if (uniqueItem && itemToSpawn[i].minSpawnProb <= roll && roll <= itemToSpawn[i].maxSpawnProb) return;
    }
}

void LootBoxSystem::SpawnItems(int i, engine::Vector3 /*offset*/) {
    if (i < 0 || i >= static_cast<int>(itemToSpawn.size())) return;
    const ItemToSpawn& row = itemToSpawn[static_cast<size_t>(i)];
    // A row without an item drops nothing, yet its band still counts in the walk.
    if (!row.item) return;
    const engine::Vector3 at = dropPoint ? dropPoint->position() : transform().position();
    for (int n = 0; n < row.sizeOfDrops; ++n) {
        // A uniform point inside the unit circle: the square root keeps the centre from crowding.
        const float angle = random().Range(0.0f, 2 * std::numbers::pi_v<float>);
        const float radius = std::sqrt(random().value());
        // Copies land within 0.2 units of the drop point, at depth 0 whatever the point's own
        // depth.
        const engine::Vector3 spot(at.x + std::cos(angle) * radius * 0.2f, at.y + std::sin(angle) * radius * 0.2f, 0);
        engine().Instantiate(*row.item, spot, row.item->transform().rotation());
    }
}
