#include "game/ui/MetaGameController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/ui/MainUIController.h"

namespace Platformer::UI {

void MetaGameController::Describe(engine::TypeBuilder<MetaGameController>& t) {
    t.Field("mainMenu", &MetaGameController::mainMenu)
        .Field("gamePlayCanvasii", &MetaGameController::gamePlayCanvasii)
        .Method("ToggleMainMenu", &MetaGameController::ToggleMainMenu);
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
