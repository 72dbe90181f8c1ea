// ShopTemplate: the view of one item panel in the shop: its title, description, price and picture.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/shop/ShopCategory.h"

namespace engine {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class ShopTemplate : public engine::Behaviour {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionTxt;
    engine::Ref<engine::Text> costTxt;
    engine::Ref<engine::Image> image;
    /// For the designer's eyes only: the item's own category decides the tab.
    ShopCategory::Category category = ShopCategory::Category::SKILL;

    static void Describe(engine::TypeBuilder<ShopTemplate>& t);
};
