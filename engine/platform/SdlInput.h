// SdlInput: the desktop and phone devices behind Input, through the game's bindings. Keyboard by
// scancode (layouts do not matter), gamepads through SDL_GameController (plugged in and out while
// running), mouse buttons and touch fingers as pointers. Events from the hub are queued and applied
// at the frame's input poll, so a key pressed between frames is seen as going down in the next one.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class SdlEventHub;

class SdlInput : public EngineModule {
public:
    /// Source bits this module holds controls with (see Input::Press).
    static constexpr int KEYBOARD_SOURCE = 1, GAMEPAD_SOURCE = 2;
    /// The pointer id of the mouse; fingers take 1, 2, ... in the order they touch.
    static constexpr int MOUSE_POINTER = 0;

    explicit SdlInput(Input& input);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Listens to every event the hub pumps.
    void Attach(SdlEventHub& hub);
    /// Takes one event; it reaches Input at the next PollInput.
    void Handle(const SDL_Event& event);
    void PollInput() override;

    /// Stick deflection (0..1) below which a gamepad's left stick reads as centred.
    float deadZone = 0.3f;
    /// Window size used for mouse positions when an event names no live window (synthetic events).
    int fallbackWidth = 1280, fallbackHeight = 720;
    /// Number of gamepads connected now.
    size_t GamepadCount() const { return pads.size(); }

    /// The symbols a pad of `type` prints on its buttons.
    static PadStyle StyleOf(SDL_GameControllerType type);

    /// Phones and tablets are handheld: touch controls instead of keyboard and mouse.
    static bool IsHandheldPlatform(const char* platform, bool tablet);
    /// The game's bindings whose names SDL does not know ("key 'Spcae'"); empty when every one resolves.
    std::vector<std::string> UnknownBindings();

private:
    struct Pad {
        SDL_GameController* controller = nullptr;  // null for a pad only known from its events
        std::set<int> buttons;
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};  // -1..1
    };
    struct AxisBind {
        SDL_GameControllerAxis axis;
        Control negative, positive;
    };

    void Apply(const SDL_Event& event);
    void ApplyKey(SDL_Scancode key, bool pressed);
    void LetGo();
    void NotePad(SDL_JoystickID id);
    void Resolve();
    void HoldAll(const std::array<bool, Input::MAX_CONTROLS>& held, int source);
    void RefreshKeyboard();
    void RefreshPads();
    void AddPad(int deviceIndex);
    void RemovePad(SDL_JoystickID id);
    Vector2 Normalise(Uint32 windowId, int x, int y) const;
    int FingerPointer(SDL_FingerID finger, bool allocate);

    Input& input;
    std::vector<SDL_Event> queued;
    std::set<SDL_Scancode> keys;
    std::map<SDL_JoystickID, Pad> pads;
    std::map<SDL_FingerID, int> fingers;
    unsigned resolvedGeneration = ~0u;
    std::vector<std::pair<SDL_Scancode, Control>> keyMap;
    std::vector<std::pair<int, Control>> buttonMap;
    std::vector<AxisBind> axisMap;
    std::vector<std::string> unknown;
};

}  // namespace engine
