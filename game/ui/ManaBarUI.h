// ManaBarUI: the player's mana bar on the HUD, found by the tag "ManaBar".
#pragma once

#include "game/ui/HudBar.h"

class ManaBarUI : public HudBar {
public:
    static void Describe(engine::TypeBuilder<ManaBarUI>& t);

    void SetMaxMana(int mana) { SetMaximum(mana); }
    void SetMana(int mana) { SetCurrent(mana); }
};
