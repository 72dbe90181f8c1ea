// Input: the state of the game's controls this frame, whatever device (keyboard, gamepad, an input
// script) set them, the mouse buttons, and the pointer presses the user interface routes. Read by
// behaviours; a press and release within one frame still counts as going down that frame.
#pragma once

#include <array>
#include <map>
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
    /// A pointer going down or up this frame; held pointers are also tracked with their positions.
    void AddPointer(PointerInput pointer);
    /// A held pointer (finger, or the mouse with its primary button down) moved.
    void MovePointer(int pointerId, Vector2 position);

    /// Held now / went down this frame / went up this frame.
    bool Get(Control control) const { return held[Index(control)]; }
    bool GetDown(Control control) const { return down[Index(control)]; }
    bool GetUp(Control control) const { return up[Index(control)]; }

    /// -1, 0 or 1 from the left and right controls, as named axes: "Horizontal".
    float GetAxisRaw(std::string_view axis) const;
    /// "Jump" and the other controls by their button names.
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;

    /// Mouse buttons: 0 primary (left), 1 secondary (right), 2 middle.
    static constexpr int MOUSE_BUTTONS = 3;
    void SetMouseButton(int button, bool pressed);
    bool GetMouseButton(int button) const { return ValidButton(button) && mouseHeld[button]; }
    bool GetMouseButtonDown(int button) const { return ValidButton(button) && mouseDown[button]; }
    bool GetMouseButtonUp(int button) const { return ValidButton(button) && mouseUp[button]; }
    /// Where the mouse is, normalised to the window (0..1, origin top left).
    Vector2 mousePosition;

    /// Pointer presses, releases and moves of held pointers that arrived this frame, in order.
    const std::vector<PointerInput>& Pointers() const { return pointers; }
    /// The pointers held down now, by id, with their latest positions.
    const std::map<int, Vector2>& HeldPointers() const { return heldPointers; }
    /// A key, mouse button or gamepad button of any kind went down this frame, whether it plays a
    /// control or not (what "press any key" waits for); devices report it with NotePress.
    bool anyPressDown() const { return anyDown; }
    void NotePress() { anyDown = true; }

    /// True once touch input has been used (on-screen controls show from then on).
    bool touchUsed = false;

    /// True on a phone or tablet (touch controls), false on desktop; the platform layer sets it.
    bool isHandheld() const { return handheld; }
    void SetHandheld(bool value) { handheld = value; }

    /// Start of a frame: forgets the last frame's edges and pointer events.
    void BeginFrame();

private:
    static constexpr int COUNT = static_cast<int>(Control::COUNT);
    static int Index(Control c) { return static_cast<int>(c); }
    static bool ButtonControl(std::string_view button, Control& out);
    static bool ValidButton(int b) { return b >= 0 && b < MOUSE_BUTTONS; }

    std::array<unsigned, COUNT> sources{};  // bit per source holding the control
    std::array<bool, COUNT> held{}, down{}, up{};
    std::array<bool, MOUSE_BUTTONS> mouseHeld{}, mouseDown{}, mouseUp{};
    std::vector<PointerInput> pointers;
    std::map<int, Vector2> heldPointers;
    bool handheld = false;
    bool anyDown = false;
};

}  // namespace engine
