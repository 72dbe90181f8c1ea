/*
 * Passes each choice of a tab, by pointer or by submit, to its TabGroup, which paints the tabs and
 * switches the panels. Without a group the tab still shows its title, but choosing it does
 * nothing.
 */
#include "game/shop/TabBtn.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/TabGroup.h"

void TabBtn::Describe(engine::TypeBuilder<TabBtn>& t) {
    t.Field("title", &TabBtn::title)
        .Field("category", &TabBtn::category)
        .Field("tabGroup", &TabBtn::tabGroup)
        .Field("background", &TabBtn::background)
        .Field("selectedBtn", &TabBtn::selectedBtn);
}

void TabBtn::Start() {
    // Must come before Subscribe, which paints the background of a tab that starts selected.
    if (!background) background = gameObject().GetComponent<engine::Image>();
    if (tabGroup) tabGroup->Subscribe(*this);
    if (auto* label = gameObject().GetComponentInChildren<engine::Text>(true)) label->text = title;
}

void TabBtn::OnPointerClick(const engine::PointerEventData&) {
    if (tabGroup) tabGroup->OnTabSelected(*this);
}

void TabBtn::OnPointerExit(const engine::PointerEventData& event) {
    Selectable::OnPointerExit(event);
    if (tabGroup) tabGroup->ResetTabs();
}

void TabBtn::OnSubmit() {
    if (tabGroup) tabGroup->OnTabSelected(*this);
}
