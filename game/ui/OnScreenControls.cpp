/*
 * Decides on each update whether the canvas on this object is drawn, and touches the canvas only
 * when the answer changes.
 */
#include "game/ui/OnScreenControls.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/core/CurrentPlayer.h"
#include "game/mechanics/player/PlayerController.h"

namespace Platformer::UI {

void OnScreenControls::Describe(engine::TypeBuilder<OnScreenControls>& t) { t.Field("alwaysShow", &OnScreenControls::alwaysShow); }

void OnScreenControls::Update() {
    const Mechanics::PlayerController* player = Core::CurrentPlayer();
    const engine::Input& input = engine().input;
    // One true condition is enough. Without a current player the test setting counts as off, and
    // the other three still decide.
    const bool show = alwaysShow || input.touchUsed || input.isHandheld() || (player && player->testMobileRemote);
    // Only the drawing goes: the buttons keep running, so their keys still act.
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>(); canvas && canvas->enabled() != show) canvas->SetEnabled(show);
}

}  // namespace Platformer::UI
