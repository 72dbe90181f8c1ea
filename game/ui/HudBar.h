// HudBar: a HUD slider that mirrors a value its owner holds (the player's health or mana).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Slider;
template <class T>
class TypeBuilder;
}  // namespace engine

class HudBar : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;

    static void Describe(engine::TypeBuilder<HudBar>& t);

    /// The bar's maximum, and a full bar.
    void SetMaximum(int maximum);
    void SetCurrent(int value);
};
