// HudBar: a HUD slider that mirrors a value its owner holds (the player's health or mana).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Slider.h"

class HudBar : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;

    static void Describe(engine::TypeBuilder<HudBar>& t) { t.Field("slider", &HudBar::slider); }

    /// The bar's maximum, and a full bar.
    void SetMaximum(int maximum);
    void SetCurrent(int value);
};
