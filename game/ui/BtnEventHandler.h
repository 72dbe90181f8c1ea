// The on-screen buttons the player taps: jump, drop and the menu. The jump and drop buttons keep a
// latch, `btnPressed`, that one-way platforms and tutorial pop-ups read and clear. With a keyboard
// or a gamepad the buttons stay hidden and their keys act in their place.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
struct PointerEventData;
}

class BtnEventHandler : public engine::Behaviour {
public:
    /// Set when pressed; cleared by the reader (and by the drop button's release).
    bool btnPressed = false;

    static void Describe(engine::TypeBuilder<BtnEventHandler>& t) { t.Field("btnPressed", &BtnEventHandler::btnPressed); }
};

class JumpHandler : public BtnEventHandler {
public:
    /// True while held.
    bool isPressed = false;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    /// The jump key latches like a tap; the player's own input makes the jump.
    void Update() override;
};

class DropHandler : public BtnEventHandler {
public:
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    /// The drop key held sets the latch and its release clears it, as the button does.
    void Update() override;
};

/// The menu button: back to the main menu when released.
class PauseHandler : public engine::Behaviour {
public:
    void OnPointerUp(const engine::PointerEventData& event) override;
    void Update() override;

private:
    void LeaveLevel();
};
