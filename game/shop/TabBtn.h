// TabBtn: one tab of the shop's strip. A click or tap on it, or confirming it with the keyboard or
// gamepad, chooses its category; it is a selectable control so menu keys can reach it.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "game/shop/ShopCategory.h"

namespace engine {
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

class TabGroup;

class TabBtn : public engine::Selectable {
public:
    /// Written into the tab's label.
    std::string title = "category";
    ShopCategory::Category category = ShopCategory::Category::SKILL;
    engine::Ref<TabGroup> tabGroup;
    /// Shows the idle or active sprite; the tab's own image when not set.
    engine::Ref<engine::Image> background;
    /// The tab starts selected.
    bool selectedBtn = false;

    static void Describe(engine::TypeBuilder<TabBtn>& t);

    void Start() override;
    void OnPointerClick(const engine::PointerEventData& event) override;
    void OnPointerExit(const engine::PointerEventData& event) override;
    void OnSubmit() override;
};
