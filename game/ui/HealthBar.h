// HealthBar: an enemy's bar on a world-space canvas; hidden until the enemy is first hurt.
#pragma once

#include "game/ui/HudBar.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

class HealthBar : public HudBar {
public:
    /// The bar's root: it carries the canvas that draws it.
    engine::Ref<engine::GameObject> healthBar;

    static void Describe(engine::TypeBuilder<HealthBar>& t);

    void Awake() override;
    void ShowBar(bool show);
    void SetMaxHealth(int health) { SetMaximum(health); }
    void SetHealth(int health) { SetCurrent(health); }
    bool isShown() const;

private:
    engine::Ref<engine::Canvas> healthBarCanvas;
};
