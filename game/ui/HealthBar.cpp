#include "game/ui/HealthBar.h"

void HealthBar::Awake() {
    if (healthBar) healthBarCanvas = healthBar->GetComponent<engine::Canvas>();
    if (healthBarCanvas) healthBarCanvas->SetEnabled(false);
}

void HealthBar::ShowBar(bool show) {
    if (healthBarCanvas) healthBarCanvas->SetEnabled(show);
}

void HealthBar::SetMaxHealth(int health) {
    if (!slider) return;
    slider->SetMaxValue(static_cast<float>(health));
    slider->SetValue(static_cast<float>(health));
}

void HealthBar::SetHealth(int health) {
    if (slider) slider->SetValue(static_cast<float>(health));
}
