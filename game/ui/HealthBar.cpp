#include "game/ui/HealthBar.h"

void HealthBar::Awake() {
    if (healthBar) healthBarCanvas = healthBar->GetComponent<engine::Canvas>();
    if (healthBarCanvas) healthBarCanvas->SetEnabled(false);
}

void HealthBar::ShowBar(bool show) {
    if (healthBarCanvas) healthBarCanvas->SetEnabled(show);
}
