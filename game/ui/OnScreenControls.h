// Shows the on-screen joystick and buttons on phones (or when asked to test them) and once touch
// input has been used; with a keyboard, mouse or gamepad they stay hidden while their keys work.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Platformer::UI {

class OnScreenControls : public engine::Behaviour {
public:
    /// Shows them on any device, as the player's testMobileRemote does.
    bool alwaysShow = false;

    static void Describe(engine::TypeBuilder<OnScreenControls>& t);

    void Update() override;
};

}  // namespace Platformer::UI
