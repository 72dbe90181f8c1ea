/*
 * Keeps the tabs' sprites in step with selectedTab and asks the shop for the chosen category. Tabs
 * join through Subscribe, where one that starts selected is only painted; the panels are switched
 * in OnTabSelected.
 */
#include "game/shop/TabGroup.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/shop/ShopManager.h"
#include "game/shop/TabBtn.h"

void TabGroup::Describe(engine::TypeBuilder<TabGroup>& t) {
    t.Field("tabIdle", &TabGroup::tabIdle)
        .Field("tabActive", &TabGroup::tabActive)
        .Field("tabButtons", &TabGroup::tabButtons)
        .Field("shopManager", &TabGroup::shopManager);
}

void TabGroup::Subscribe(TabBtn& btn) {
    tabButtons.emplace_back(&btn);
    if (!btn.selectedBtn) return;
    selectedTab = &btn;
    if (btn.background) btn.background->sprite = tabActive;
}

void TabGroup::OnTabSelected(TabBtn& btn) {
    // Set before the reset, which skips the selected tab: going from tab A to tab B, the loop
    // turns A idle and leaves B alone.
    selectedTab = &btn;
    ResetTabs();
    if (btn.background) btn.background->sprite = tabActive;
    if (shopManager) shopManager->SwitchCategories(btn.category);
}

void TabGroup::OnTabExit(TabBtn&) { ResetTabs(); }

void TabGroup::ResetTabs() {
    for (const engine::Ref<TabBtn>& tab : tabButtons) {
        // With no tab selected yet, every tab goes idle.
        if (!tab || (selectedTab && tab == selectedTab)) continue;
        if (tab->background) tab->background->sprite = tabIdle;
    }
}
