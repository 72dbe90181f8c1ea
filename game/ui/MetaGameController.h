// The in-game menu overlay: showing it freezes game time and hides the gameplay HUD; its pages are
// switched by MainUIController.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Canvas;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Platformer::UI {

class MainUIController;

class MetaGameController : public engine::Behaviour {
public:
    engine::Ref<MainUIController> mainMenu;
    std::vector<engine::Ref<engine::Canvas>> gamePlayCanvasii;

    static void Describe(engine::TypeBuilder<MetaGameController>& t);

    void OnEnable() override { Apply(showMainCanvas); }
    void ToggleMainMenu(bool show);
    bool isMenuShown() const { return showMainCanvas; }

private:
    void Apply(bool show);
    bool showMainCanvas = false;
};

}  // namespace Platformer::UI
