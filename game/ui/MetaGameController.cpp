#include "game/ui/MetaGameController.h"

#include "engine/runtime/Engine.h"

namespace Platformer::UI {

void MainUIController::SetActivePanel(int index) {
    for (size_t i = 0; i < panels.size(); ++i) {
        engine::GameObject* panel = panels[i].get();
        const bool wanted = static_cast<int>(i) == index;
        if (panel && panel->activeSelf() != wanted) panel->SetActive(wanted);
    }
}

void MetaGameController::ToggleMainMenu(bool show) {
    if (show != showMainCanvas) Apply(show);
}

void MetaGameController::Apply(bool show) {
    // Time scale 0 stops game time: no event falls due and no timed wait ends while the menu shows.
    mutableTime().timeScale = show ? 0.0f : 1.0f;
    if (mainMenu) mainMenu->gameObject().SetActive(show);
    for (auto& canvas : gamePlayCanvasii)
        if (canvas) canvas->gameObject().SetActive(!show);
    showMainCanvas = show;
}

}  // namespace Platformer::UI
