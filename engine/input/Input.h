// Input: the state of the game's controls this frame, whatever device (keyboard, gamepad, an input
// script) set them, and the pointer presses the user interface routes. Read by behaviours.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// The controls the game is played with.
enum class Control { LEFT, RIGHT, JUMP, ATTACK, CAST, DROP, MENU, COUNT };

/// A pointer (mouse button or finger) going down or up at a normalised screen position (0..1, origin top left).
struct PointerInput {
    int pointerId = 0;
    Vector2 position;
    bool down = true;
};

class Input {
public:
    /// Parses "left", "right", "jump", "attack", "cast", "drop", "menu"; false when unknown.
    static bool ParseControl(std::string_view name, Control& out);
    static const char* ControlName(Control control);

    // Devices and scripts set control states; several sources may hold the same control.
    void Press(Control control, int source = 0);
    void Release(Control control, int source = 0);
    void AddPointer(PointerInput pointer) { pointers.push_back(pointer); }

    /// Held now / pressed this frame / released this frame.
    bool Get(Control control) const { return held[Index(control)]; }
    bool GetDown(Control control) const { return held[Index(control)] && !previous[Index(control)]; }
    bool GetUp(Control control) const { return !held[Index(control)] && previous[Index(control)]; }

    /// -1, 0 or 1 from the left and right controls, as named axes: "Horizontal".
    float GetAxisRaw(std::string_view axis) const;
    /// "Jump" and the other controls by their button names.
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;

    /// Pointer presses and releases that arrived this frame, in order.
    const std::vector<PointerInput>& Pointers() const { return pointers; }
    /// True once touch input has been used (on-screen controls show from then on).
    bool touchUsed = false;

    /// Start of a frame: this frame's edges are measured against the last one.
    void BeginFrame();

private:
    static constexpr int COUNT = static_cast<int>(Control::COUNT);
    static int Index(Control c) { return static_cast<int>(c); }
    static bool ButtonControl(std::string_view button, Control& out);

    std::array<unsigned, COUNT> sources{};  // bit per source holding the control
    std::array<bool, COUNT> held{}, previous{};
    std::vector<PointerInput> pointers;
};

}  // namespace engine
