/*
 * The on-screen button and the drop key share one latch, so releasing either clears it, even while
 * the other is still held.
 */
#include "game/ui/DropHandler.h"

#include "engine/runtime/Engine.h"
#include "game/GameControls.h"

void DropHandler::OnPointerDown(const engine::PointerEventData&) { btnPressed = true; }

void DropHandler::OnPointerUp(const engine::PointerEventData&) { btnPressed = false; }

void DropHandler::Update() {
    const engine::Input& input = engine().input;
    if (input.GetDown(Platformer::Controls::DROP)) btnPressed = true;
    if (input.GetUp(Platformer::Controls::DROP)) btnPressed = false;
}
