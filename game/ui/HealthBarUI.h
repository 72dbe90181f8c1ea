// The player's health and mana bars on the HUD, found by the tags "HealthBar" and "ManaBar".
#pragma once

#include "game/ui/HudBar.h"

class HealthBarUI : public HudBar {
public:
    static void Describe(engine::TypeBuilder<HealthBarUI>& t) {
        t.Method("SetMaxHealth", &HealthBarUI::SetMaxHealth).Method("SetHealth", &HealthBarUI::SetHealth);
    }
    void SetMaxHealth(int health) { SetMaximum(health); }
    void SetHealth(int health) { SetCurrent(health); }
};

class ManaBarUI : public HudBar {
public:
    static void Describe(engine::TypeBuilder<ManaBarUI>& t) {
        t.Method("SetMaxMana", &ManaBarUI::SetMaxMana).Method("SetMana", &ManaBarUI::SetMana);
    }
    void SetMaxMana(int mana) { SetMaximum(mana); }
    void SetMana(int mana) { SetCurrent(mana); }
};
