// TabGroup: the shop's strip of category tabs. The chosen tab shows the active sprite, the others
// the idle one, and choosing a tab shows its category's panels.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ShopManager;
class TabBtn;

class TabGroup : public engine::Behaviour {
public:
    /// "<atlas>/<sprite>" of an unselected and of the selected tab.
    std::string tabIdle;
    std::string tabActive;
    /// Filled by the tabs themselves on their first frame.
    std::vector<engine::Ref<TabBtn>> tabButtons;
    engine::Ref<TabBtn> selectedTab;
    engine::Ref<ShopManager> shopManager;

    static void Describe(engine::TypeBuilder<TabGroup>& t);

    void Subscribe(TabBtn& btn);
    void OnTabSelected(TabBtn& btn);
    void OnTabExit(TabBtn& btn);
    void ResetTabs();
};
