// ShopItemSO: one thing the blacksmith sells, a data file under assets/shop/ (<name>.json). A field
// holding an item names its file ("health" reads assets/shop/health.json); the file lists the
// item's fields and fails the load, naming itself, on an unknown or mistyped one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/FieldCodec.h"
#include "game/shop/ShopCategory.h"

namespace engine {
template <class R>
class RecordFields;
}

class ShopItemSO {
public:
    /// The statistic a purchase raises.
    enum class ItemType : std::int32_t { HP = 0, MANA = 1, DMG = 2, ATTACK_RANGE = 3 };
    friend std::span<const engine::EnumName<ItemType>> EnumNames(ItemType) {
        static constexpr engine::EnumName<ItemType> names[] = {
            {ItemType::HP, "HP"}, {ItemType::MANA, "MANA"}, {ItemType::DMG, "DMG"}, {ItemType::ATTACK_RANGE, "ATTACK_RANGE"}};
        return names;
    }

    std::string title;
    std::string description;
    int baseCost = 0;
    ShopCategory::Category category = ShopCategory::Category::SKILL;
    ItemType itemType = ItemType::HP;
    /// The panel's picture, "<atlas>/<sprite>".
    std::string image;
    /// Added per purchase; the int statistics take its integer part.
    float valueStat = 0;
    /// The statistic's value at which the item is no longer for sale.
    float maxValToBuy = 0;

    static void Describe(engine::RecordFields<ShopItemSO>& f);
};

/// Items are shared and never change once read.
using ShopItemSOPtr = std::shared_ptr<const ShopItemSO>;

namespace engine {
/// An item field in data is its file's name under assets/shop/ without ".json", or null.
template <>
struct FieldCodec<ShopItemSOPtr> {
    static void Load(ShopItemSOPtr& out, const Json& j, LoadContext& ctx);
};
}  // namespace engine
