// BtnEventHandler: the base of the on-screen buttons the player taps. Each keeps a latch,
// `btnPressed`, that one-way platforms and tutorial pop-ups read and clear. With a keyboard or a
// gamepad the buttons stay hidden and their keys act in their place.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class BtnEventHandler : public engine::Behaviour {
public:
    /// Set when pressed; cleared by the reader (and by the drop button's release).
    bool btnPressed = false;

    static void Describe(engine::TypeBuilder<BtnEventHandler>& t);
};
