#include "game/ui/HudBar.h"

void HudBar::SetMaximum(int maximum) {
    if (!slider) return;
    slider->SetMaxValue(static_cast<float>(maximum));
    slider->SetValue(static_cast<float>(maximum));
}

void HudBar::SetCurrent(int value) {
    if (slider) slider->SetValue(static_cast<float>(value));
}
