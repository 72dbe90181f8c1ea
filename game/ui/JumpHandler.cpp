/*
 * Turns touches and the jump key into button state; a touch also calls the current player
 * directly, if there is one.
 */
#include "game/ui/JumpHandler.h"

#include "engine/runtime/Engine.h"
#include "game/core/CurrentPlayer.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/GameControls.h"

void JumpHandler::OnPointerDown(const engine::PointerEventData&) {
    btnPressed = true;
    isPressed = true;
    if (auto* player = Platformer::Core::CurrentPlayer()) player->JumpPressed();
}

// Release ends only the hold; btnPressed stays latched.
void JumpHandler::OnPointerUp(const engine::PointerEventData&) { isPressed = false; }

void JumpHandler::Update() {
    if (engine().input.GetDown(Platformer::Controls::JUMP)) btnPressed = true;
}
