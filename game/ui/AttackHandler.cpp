/*
 * The pointer, the attack key and the mouse set the same btnPressed latch, but only the pointer
 * press calls the player's attack from here.
 */
#include "game/ui/AttackHandler.h"

#include "engine/runtime/Engine.h"
#include "game/GameControls.h"
#include "game/core/CurrentPlayer.h"
#include "game/mechanics/player/PlayerController.h"

void AttackHandler::OnPointerDown(const engine::PointerEventData&) {
    if (auto* player = Platformer::Core::CurrentPlayer()) player->AttackPressed();
    btnPressed = true;
}

void AttackHandler::Update() {
    const engine::Input& input = engine().input;
    const auto* player = Platformer::Core::CurrentPlayer();
    // Without a player, or in mobile mode, a click does not latch; the attack key still does.
    const bool click = player && !player->isMobileMode() && input.GetMouseButtonDown(0);
    if (input.GetDown(Platformer::Controls::ATTACK) || click) btnPressed = true;
}
