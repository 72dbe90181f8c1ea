// Input: the state of the game's controls this frame, whatever device (keyboard, gamepad, an input
// script) set them, the mouse buttons, and the pointer presses the user interface routes. Read by
// behaviours; a press and release within one frame still counts as going down that frame. The
// game declares the controls, their axes and buttons, and their keys and gamepad buttons.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A control the game is played with, by the number the game declared it under (Input::DefineControl).
enum class Control : int {};

/// What the player last played with, so hints can name its buttons.
enum class InputDevice { KEYBOARD_MOUSE, TOUCH, GAMEPAD };
/// The pad's layout, for its button symbols: Xbox-style letters (SDL's names), PlayStation, Nintendo.
enum class PadStyle { XBOX, PLAYSTATION, NINTENDO };

/// A pointer (mouse button or finger) going down or up at a normalised screen position (0..1, origin top left).
struct PointerInput {
    int pointerId = 0;
    Vector2 position;
    bool down = true;
};

class Input {
public:
    static constexpr int MAX_CONTROLS = 32;

    // The game declares its controls once, before play: their names (input scripts use them), the
    // named axes and buttons gameplay reads, and the device bindings the platform layer applies.
    // Each throws std::invalid_argument for a number out of range, an undeclared control or a name used twice.
    void DefineControl(Control control, std::string name);
    /// "Horizontal": -1 while `negative` is held, 1 while `positive` is, 0 for both or neither.
    void DefineAxis(std::string name, Control negative, Control positive);
    /// "Jump": held, down and up with its control.
    void DefineButton(std::string name, Control control);
    /// Keys by the platform's key names ("A", "Left", "Space", "Escape"), gamepad buttons by its button
    /// names ("a", "dpleft", "start"), and gamepad axes ("leftx": past the dead zone, its negative and
    /// positive sides hold the two controls).
    void BindKey(std::string key, Control control);
    void BindPadButton(std::string button, Control control);
    void BindPadAxis(std::string axis, Control negative, Control positive);

    struct Binding {
        std::string name;
        Control control;
    };
    struct AxisBinding {
        std::string name;
        Control negative, positive;
    };
    /// Takes every key (gamepad button) off `control`, to rebind it.
    void UnbindKeys(Control control);
    void UnbindPadButtons(Control control);
    /// The names of the keys (gamepad buttons) bound to `control`, in the order they were bound.
    std::vector<std::string> KeysOf(Control control) const;
    std::vector<std::string> PadButtonsOf(Control control) const;
    const std::vector<Binding>& keyBindings() const { return keys; }
    const std::vector<Binding>& padButtonBindings() const { return padButtons; }
    const std::vector<AxisBinding>& padAxisBindings() const { return padAxes; }
    /// Changes whenever a binding is added, so a device can rebuild its lookup tables.
    unsigned bindingGeneration() const { return generation; }

    /// The declared control called `name`; false when there is none.
    bool ParseControl(std::string_view name, Control& out) const;
    /// Its declared name; empty for an undeclared control.
    const std::string& ControlName(Control control) const;
    /// The declared controls, in the order they were declared.
    const std::vector<Control>& controls() const { return declared; }

    // Devices and scripts set control states; several sources may hold the same control.
    void Press(Control control, int source = 0);
    void Release(Control control, int source = 0);
    /// A pointer going down or up this frame; held pointers are also tracked with their positions.
    void AddPointer(PointerInput pointer);
    /// A held pointer (finger, or the mouse with its primary button down) moved.
    void MovePointer(int pointerId, Vector2 position);

    /// Held now / went down this frame / went up this frame.
    bool Get(Control control) const { return InRange(control) && held[Index(control)]; }
    bool GetDown(Control control) const { return InRange(control) && down[Index(control)]; }
    bool GetUp(Control control) const { return InRange(control) && up[Index(control)]; }

    /// -1, 0 or 1 from a named axis' controls; 0 for an unknown axis.
    float GetAxisRaw(std::string_view axis) const;
    /// -1 or 1 when the axis' negative or positive control went down this frame, else 0 (menus step by it).
    int GetAxisDown(std::string_view axis) const;
    /// A named button's control held / went down this frame / went up this frame; false for an unknown button.
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;
    bool GetButtonUp(std::string_view button) const;
    /// Whether any declared control went down this frame.
    bool AnyControlDown() const;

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
    /// The name of the key (gamepad button) that went down last this frame, bound or not, for a menu
    /// that waits for one to bind; empty when none did. Devices report them with NoteKeyDown/NotePadButtonDown.
    const std::string& keyDown() const { return lastKey; }
    const std::string& padButtonDown() const { return lastPadButton; }
    void NoteKeyDown(std::string name) {
        lastKey = std::move(name);
        anyDown = true;
    }
    void NotePadButtonDown(std::string name) {
        lastPadButton = std::move(name);
        anyDown = true;
    }

    /// Asks the gamepads to vibrate at `strength` (0..1) for `seconds`; a later request replaces it. The
    /// platform layer plays it at its next poll; headless runs drop it.
    void Rumble(float strength, float seconds) {
        rumbleStrength = strength;
        rumbleSeconds = seconds;
    }
    /// The waiting request, cleared by the call; false when there is none.
    bool TakeRumble(float& strength, float& seconds) {
        if (rumbleSeconds <= 0) return false;
        strength = rumbleStrength;
        seconds = rumbleSeconds;
        rumbleSeconds = 0;
        return true;
    }

    /// The platform asks the game to pause (its window lost focus, a gamepad was pulled out): true for
    /// the frame the request arrived in, for whatever can pause to act on.
    void RequestPause() { pauseAsked = true; }
    bool pauseRequested() const { return pauseAsked; }

    /// The app went to the background (a phone's home button, a call) or is about to be stopped: it
    /// pauses, its sound holds, and whatever keeps unsaved state writes it now, for the app may be
    /// killed without another word. Back in the foreground it stays paused until the player resumes.
    void EnterBackground() {
        background = true;
        pauseAsked = true;
        saveAsked = true;
    }
    void EnterForeground() { background = false; }
    bool inBackground() const { return background; }
    /// The platform may end the app soon (backgrounded, low on memory, terminating): true for the frame
    /// the warning arrived in.
    void RequestSave() { saveAsked = true; }
    bool saveRequested() const { return saveAsked; }

    /// The device the player pressed something on last (and, for a pad, its layout); devices report it.
    InputDevice lastDevice() const { return device; }
    PadStyle padStyle() const { return style; }
    void NoteDevice(InputDevice used) { device = used; }
    void NotePad(PadStyle layout) {
        device = InputDevice::GAMEPAD;
        style = layout;
    }

    /// True once touch input has been used (on-screen controls show from then on).
    bool touchUsed = false;

    /// True on a phone or tablet (touch controls), false on desktop; the platform layer sets it.
    bool isHandheld() const { return handheld; }
    void SetHandheld(bool value) { handheld = value; }

    /// Start of a frame: forgets the last frame's edges and pointer events.
    void BeginFrame();

private:
    static int Index(Control c) { return static_cast<int>(c); }
    static bool InRange(Control c) { return Index(c) >= 0 && Index(c) < MAX_CONTROLS; }
    bool Declared(Control c) const { return InRange(c) && !names[Index(c)].empty(); }
    void RequireDeclared(Control c, const std::string& what) const;
    const Binding* FindButton(std::string_view button) const;
    const AxisBinding* FindAxis(std::string_view axis) const;
    static bool ValidButton(int b) { return b >= 0 && b < MOUSE_BUTTONS; }

    std::array<std::string, MAX_CONTROLS> names;
    std::vector<Control> declared;
    std::vector<AxisBinding> axes;
    std::vector<Binding> buttons;
    std::vector<Binding> keys, padButtons;
    std::vector<AxisBinding> padAxes;
    unsigned generation = 0;

    std::array<unsigned, MAX_CONTROLS> sources{};  // bit per source holding the control
    std::array<bool, MAX_CONTROLS> held{}, down{}, up{};
    std::array<bool, MOUSE_BUTTONS> mouseHeld{}, mouseDown{}, mouseUp{};
    std::vector<PointerInput> pointers;
    std::map<int, Vector2> heldPointers;
    bool handheld = false;
    bool anyDown = false;
    bool pauseAsked = false;
    bool saveAsked = false;
    InputDevice device = InputDevice::KEYBOARD_MOUSE;
    PadStyle style = PadStyle::XBOX;
    bool background = false;
    std::string lastKey, lastPadButton;
    float rumbleStrength = 0, rumbleSeconds = 0;
};

}  // namespace engine
