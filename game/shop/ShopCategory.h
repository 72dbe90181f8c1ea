// ShopCategory: the tabs the blacksmith's wares are sorted under.
#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

class ShopCategory {
public:
    enum class Category : std::int32_t {
        SKILL = 0,   // skill upgrades, the tab the shop opens on
        WEAPON = 1,  // weapon upgrades
        SKIN = 2,    // looks; not for sale yet, so damage items here show locked
    };
    friend std::span<const engine::EnumName<Category>> EnumNames(Category) {
        static constexpr engine::EnumName<Category> names[] = {
            {Category::SKILL, "SKILL"}, {Category::WEAPON, "WEAPON"}, {Category::SKIN, "SKIN"}};
        return names;
    }
};
