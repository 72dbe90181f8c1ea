// HealthBar: an enemy's bar on a world-space canvas; hidden until the enemy is first hurt.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"

class HealthBar : public engine::Behaviour {
public:
    /// The bar's root: it carries the canvas that draws it.
    engine::Ref<engine::GameObject> healthBar;
    engine::Ref<engine::Slider> slider;

    static void Describe(engine::TypeBuilder<HealthBar>& t) {
        t.Field("healthBar", &HealthBar::healthBar).Field("slider", &HealthBar::slider);
    }

    void Awake() override;
    void ShowBar(bool show);
    void SetMaxHealth(int health);
    void SetHealth(int health);
    bool isShown() const { return healthBarCanvas && healthBarCanvas->enabled(); }

private:
    engine::Ref<engine::Canvas> healthBarCanvas;
};
