// AttackHandler: the on-screen sword button. A tap strikes at once, also while the player's own
// input is off; the attack key and the mouse only latch, since the player's input makes that strike.
#pragma once

#include "game/ui/BtnEventHandler.h"

namespace engine {
struct PointerEventData;
}

class AttackHandler : public BtnEventHandler {
public:
    void OnPointerDown(const engine::PointerEventData& event) override;
    void Update() override;
};
