// The in-game menu overlay: showing it freezes game time and hides the gameplay HUD; its pages are
// switched by MainUIController.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace Platformer::UI {

class MainUIController : public engine::Behaviour {
public:
    /// The overlay's pages; exactly one is active.
    std::vector<engine::Ref<engine::GameObject>> panels;

    static void Describe(engine::TypeBuilder<MainUIController>& t) {
        t.Field("panels", &MainUIController::panels).Method("SetActivePanel", &MainUIController::SetActivePanel);
    }

    void OnEnable() override { SetActivePanel(0); }
    /// Shows page `index` only; an index outside the list hides them all.
    void SetActivePanel(int index);
};

class MetaGameController : public engine::Behaviour {
public:
    engine::Ref<MainUIController> mainMenu;
    std::vector<engine::Ref<engine::Canvas>> gamePlayCanvasii;

    static void Describe(engine::TypeBuilder<MetaGameController>& t) {
        t.Field("mainMenu", &MetaGameController::mainMenu)
            .Field("gamePlayCanvasii", &MetaGameController::gamePlayCanvasii)
            .Method("ToggleMainMenu", &MetaGameController::ToggleMainMenu);
    }

    void OnEnable() override { Apply(showMainCanvas); }
    void ToggleMainMenu(bool show);
    bool isMenuShown() const { return showMainCanvas; }

private:
    void Apply(bool show);
    bool showMainCanvas = false;
};

}  // namespace Platformer::UI
