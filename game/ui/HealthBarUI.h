// HealthBarUI: the player's health bar on the HUD, found by the tag "HealthBar".
#pragma once

#include "game/ui/HudBar.h"

class HealthBarUI : public HudBar {
public:
    static void Describe(engine::TypeBuilder<HealthBarUI>& t);

    void SetMaxHealth(int health) { SetMaximum(health); }
    void SetHealth(int health) { SetCurrent(health); }
};
