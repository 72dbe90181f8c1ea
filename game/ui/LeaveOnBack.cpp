#include "game/ui/LeaveOnBack.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "game/GameControls.h"
#include "game/progress/SceneController.h"
#include "game/ui/ErrorPanel.h"
#include "game/ui/OptionsMenu.h"

void LeaveOnBack::Describe(engine::TypeBuilder<LeaveOnBack>& t) {
    t.Field("sceneController", &LeaveOnBack::sceneController).Field("options", &LeaveOnBack::options).Field("errorPanel", &LeaveOnBack::errorPanel);
}

void LeaveOnBack::Update() {
    if (!engine().input.GetDown(Platformer::Controls::BACK)) return;
    // Whichever of them runs first this frame, a screen that was showing keeps the press.
    if (options && options->OwnsMenuKey()) return;
    if (errorPanel && errorPanel->OwnsMenuKey()) return;
    if (sceneController) sceneController->ExitGame();
}
