#include "game/ui/OnScreenControls.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/player/PlayerController.h"

namespace Platformer::UI {

void OnScreenControls::Update() {
    auto* controller = Mechanics::GameController::Instance.get();
    auto* player = controller ? controller->playerController.get() : nullptr;
    const engine::Input& input = engine().input;
    const bool show = alwaysShow || input.touchUsed || input.isHandheld() || (player && player->testMobileRemote);
    // Only the drawing goes: the buttons keep running, so their keys still act.
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>(); canvas && canvas->enabled() != show) canvas->SetEnabled(show);
}

}  // namespace Platformer::UI
