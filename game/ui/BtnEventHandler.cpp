/*
 * Turns the on-screen buttons and their keys into latches, a jump or a return to the main menu.
 * For jump and drop, the pointer events and the key check in Update share one btnPressed. The
 * player and the scene controller are both reached through the GameController instance, and
 * without it a press goes no further.
 */
#include "game/ui/BtnEventHandler.h"

#include "engine/runtime/Engine.h"
#include "game/GameControls.h"
#include "game/mechanics/player/CharacterController2D.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/progress/SceneController.h"

using Platformer::Mechanics::GameController;

namespace {

// The buttons act on the player whether or not its own input is on: they work during respawns too.
Platformer::Mechanics::PlayerController* CurrentPlayer() {
    GameController* controller = GameController::Instance.get();
    return controller ? controller->playerController.get() : nullptr;
}

}  // namespace

void JumpHandler::OnPointerDown(const engine::PointerEventData&) {
    btnPressed = true;
    isPressed = true;
    auto* player = CurrentPlayer();
    // Only the tap jumps from here; the jump key in Update just sets the latch.
    if (player && player->characterController2D) player->characterController2D->Jump();
}

// Ends the hold only: btnPressed stays set until its reader clears it.
void JumpHandler::OnPointerUp(const engine::PointerEventData&) { isPressed = false; }

void JumpHandler::Update() {
    if (engine().input.GetDown(Platformer::Controls::JUMP)) btnPressed = true;
}

void DropHandler::OnPointerDown(const engine::PointerEventData&) { btnPressed = true; }

void DropHandler::OnPointerUp(const engine::PointerEventData&) { btnPressed = false; }

void DropHandler::Update() {
    const engine::Input& input = engine().input;
    if (input.GetDown(Platformer::Controls::DROP)) btnPressed = true;
    // Checked after the press, so a key pressed and released within one frame leaves the latch
    // clear.
    if (input.GetUp(Platformer::Controls::DROP)) btnPressed = false;
}

void PauseHandler::OnPointerUp(const engine::PointerEventData&) { LeaveLevel(); }

void PauseHandler::Update() {
    // Acts on the key's release, as the on-screen button does.
    if (engine().input.GetUp(Platformer::Controls::MENU)) LeaveLevel();
}

void PauseHandler::LeaveLevel() {
    GameController* controller = GameController::Instance.get();
    if (controller && controller->sceneController) controller->sceneController->StartMainMenuScene();
}
