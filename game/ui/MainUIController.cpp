/*
 * Switches between pages by comparing each panel's place in the list with the wanted index.
 */
#include "game/ui/MainUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace Platformer::UI {

void MainUIController::Describe(engine::TypeBuilder<MainUIController>& t) {
    t.Field("panels", &MainUIController::panels).Method("SetActivePanel", &MainUIController::SetActivePanel);
}

void MainUIController::SetActivePanel(int index) {
    for (size_t i = 0; i < panels.size(); ++i) {
        engine::GameObject* panel = panels[i].get();
        const bool wanted = static_cast<int>(i) == index;
        // Panels already in the right state are left alone. With index -1 no place matches, so all
        // are hidden.
        if (panel && panel->activeSelf() != wanted) panel->SetActive(wanted);
    }
}

}  // namespace Platformer::UI
