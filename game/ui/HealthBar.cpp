/*
 * Caches the canvas found on the bar's root and shows or hides the bar by enabling that canvas
 * alone; without one, ShowBar does nothing and isShown is false.
 */
#include "game/ui/HealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

void HealthBar::Describe(engine::TypeBuilder<HealthBar>& t) { t.Field("healthBar", &HealthBar::healthBar); }

void HealthBar::Awake() {
    if (healthBar) healthBarCanvas = healthBar->GetComponent<engine::Canvas>();
    if (healthBarCanvas) healthBarCanvas->SetEnabled(false);
}

void HealthBar::ShowBar(bool show) {
    if (healthBarCanvas) healthBarCanvas->SetEnabled(show);
}

bool HealthBar::isShown() const { return healthBarCanvas && healthBarCanvas->enabled(); }
