// PauseHandler: the on-screen menu button, and the menu key: back to the main menu when released.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
struct PointerEventData;
}

class PauseHandler : public engine::Behaviour {
public:
    void OnPointerUp(const engine::PointerEventData& event) override;
    void Update() override;

private:
    void LeaveLevel();

    bool pressedInMenu = false;
};
