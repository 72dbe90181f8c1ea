// JumpHandler: the on-screen jump button. A tap jumps at once, also while the player's own input is
// off (during a respawn); the jump key only latches, since the player's input makes that jump.
#pragma once

#include "game/ui/BtnEventHandler.h"

namespace engine {
struct PointerEventData;
}

class JumpHandler : public BtnEventHandler {
public:
    /// True while held.
    bool isPressed = false;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void Update() override;
};
