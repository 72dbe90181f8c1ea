/*
 * Passes the press on as soon as the pointer goes down; without a current player nothing happens.
 */
#include "game/ui/SpecialAbilityHandler.h"

#include "game/core/CurrentPlayer.h"
#include "game/mechanics/player/PlayerController.h"

void SpecialAbilityHandler::OnPointerDown(const engine::PointerEventData&) {
    if (auto* player = Platformer::Core::CurrentPlayer()) player->SpecialAbilityPressed();
}
