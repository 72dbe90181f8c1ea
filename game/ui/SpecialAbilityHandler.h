// SpecialAbilityHandler: the on-screen fireball button; a tap casts at once, also while the
// player's own input is off, if the cooldown and mana allow.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
struct PointerEventData;
}

class SpecialAbilityHandler : public engine::Behaviour {
public:
    void OnPointerDown(const engine::PointerEventData& event) override;
};
