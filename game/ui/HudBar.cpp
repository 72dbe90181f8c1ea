/*
 * Passes whole numbers on to a float slider, and does nothing without one.
 */
#include "game/ui/HudBar.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Slider.h"

void HudBar::Describe(engine::TypeBuilder<HudBar>& t) { t.Field("slider", &HudBar::slider); }

void HudBar::SetMaximum(int maximum) {
    if (!slider) return;
    // The range goes first, so the full value is set against the new maximum.
    slider->SetMaxValue(static_cast<float>(maximum));
    slider->SetValue(static_cast<float>(maximum));
}

void HudBar::SetCurrent(int value) {
    if (slider) slider->SetValue(static_cast<float>(value));
}
