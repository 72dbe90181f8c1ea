#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/SdlEventHub.h"

namespace engine {

namespace {

// Keys by scancode: the physical key, whatever the layout prints on it.
bool KeyControl(SDL_Scancode key, Control& out) {
    switch (key) {
        case SDL_SCANCODE_A: case SDL_SCANCODE_LEFT: out = Control::LEFT; return true;
        case SDL_SCANCODE_D: case SDL_SCANCODE_RIGHT: out = Control::RIGHT; return true;
        case SDL_SCANCODE_SPACE: case SDL_SCANCODE_W: case SDL_SCANCODE_UP: out = Control::JUMP; return true;
        case SDL_SCANCODE_J: out = Control::ATTACK; return true;
        case SDL_SCANCODE_K: out = Control::CAST; return true;
        case SDL_SCANCODE_S: case SDL_SCANCODE_DOWN: out = Control::DROP; return true;
        case SDL_SCANCODE_ESCAPE: out = Control::MENU; return true;
        default: return false;
    }
}

bool PadControl(int button, Control& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = Control::LEFT; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = Control::RIGHT; return true;
        case SDL_CONTROLLER_BUTTON_A: case SDL_CONTROLLER_BUTTON_DPAD_UP: out = Control::JUMP; return true;
        case SDL_CONTROLLER_BUTTON_X: out = Control::ATTACK; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = Control::CAST; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = Control::DROP; return true;
        case SDL_CONTROLLER_BUTTON_START: out = Control::MENU; return true;
        default: return false;
    }
}

// "Press any key" leaves out modifiers on their own and the window's fullscreen keys (F11, Alt+Enter).
bool CountsAsAnyKey(const SDL_Keysym& key) {
    if (key.scancode >= SDL_SCANCODE_LCTRL && key.scancode <= SDL_SCANCODE_RGUI) return false;
    if (key.scancode == SDL_SCANCODE_F11) return false;
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    return !(enter && (key.mod & KMOD_ALT));
}

int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

constexpr int CONTROLS = static_cast<int>(Control::COUNT);

}  // namespace

SdlInput::SdlInput(Input& input) : input(input) {
    input.SetHandheld(IsHandheldPlatform(SDL_GetPlatform(), SDL_IsTablet() == SDL_TRUE));
}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

bool SdlInput::IsHandheldPlatform(const char* platform, bool tablet) {
    return tablet || std::strcmp(platform, "Android") == 0 || std::strcmp(platform, "iOS") == 0;
}

void SdlInput::Attach(SdlEventHub& hub) {
    hub.Listen([this](const SDL_Event& event) { Handle(event); });
}

void SdlInput::Handle(const SDL_Event& event) { queued.push_back(event); }

void SdlInput::PollInput() {
    std::vector<SDL_Event> events;
    events.swap(queued);
    for (const SDL_Event& e : events) Apply(e);
}

void SdlInput::Apply(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            if (e.type == SDL_KEYDOWN && CountsAsAnyKey(e.key.keysym)) input.NotePress();
            ApplyKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive once as fingers; SDL's mouse copies of them are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool pressed = e.type == SDL_MOUSEBUTTONDOWN;
            const int button = MouseButton(e.button.button);
            if (pressed) input.NotePress();
            input.mousePosition = Normalise(e.button.windowID, e.button.x, e.button.y);
            input.SetMouseButton(button, pressed);
            if (button == 0) input.AddPointer({MOUSE_POINTER, input.mousePosition, pressed});
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.mousePosition = Normalise(e.motion.windowID, e.motion.x, e.motion.y);
            input.MovePointer(MOUSE_POINTER, input.mousePosition);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            const bool pressed = e.type == SDL_FINGERDOWN;
            const int id = FingerPointer(e.tfinger.fingerId, pressed);
            if (id < 0) break;
            input.AddPointer({id, {e.tfinger.x, e.tfinger.y}, pressed});
            input.touchUsed = true;
            if (!pressed) fingers.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_FINGERMOTION: {
            const int id = FingerPointer(e.tfinger.fingerId, false);
            if (id >= 0) input.MovePointer(id, {e.tfinger.x, e.tfinger.y});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: AddPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: RemovePad(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad& pad = pads[e.cbutton.which];
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                pad.buttons.insert(e.cbutton.button);
                input.NotePress();
            } else {
                pad.buttons.erase(e.cbutton.button);
            }
            RefreshPads();
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                pads[e.caxis.which].leftX = static_cast<float>(e.caxis.value) / 32767.0f;
                RefreshPads();
            }
            break;
        case SDL_WINDOWEVENT:
            // Keys released while another window has focus never reach us: let go of them all.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                keys.clear();
                RefreshKeyboard();
                for (int b = 0; b < Input::MOUSE_BUTTONS; ++b) input.SetMouseButton(b, false);
            }
            break;
        default: break;
    }
}

void SdlInput::ApplyKey(SDL_Scancode key, bool pressed) {
    Control unused;
    if (!KeyControl(key, unused)) return;
    if (pressed) keys.insert(key);
    else keys.erase(key);
    RefreshKeyboard();
}

// A control stays held while any of its keys is (A and Left together, then Left let go, still walks left).
void SdlInput::RefreshKeyboard() {
    std::array<bool, CONTROLS> held{};
    for (SDL_Scancode key : keys) {
        Control c;
        if (KeyControl(key, c)) held[static_cast<int>(c)] = true;
    }
    for (int i = 0; i < CONTROLS; ++i)
        held[i] ? input.Press(static_cast<Control>(i), KEYBOARD_SOURCE) : input.Release(static_cast<Control>(i), KEYBOARD_SOURCE);
}

void SdlInput::RefreshPads() {
    std::array<bool, CONTROLS> held{};
    for (const auto& [id, pad] : pads) {
        for (int button : pad.buttons) {
            Control c;
            if (PadControl(button, c)) held[static_cast<int>(c)] = true;
        }
        if (pad.leftX <= -deadZone) held[static_cast<int>(Control::LEFT)] = true;
        if (pad.leftX >= deadZone) held[static_cast<int>(Control::RIGHT)] = true;
    }
    for (int i = 0; i < CONTROLS; ++i)
        held[i] ? input.Press(static_cast<Control>(i), GAMEPAD_SOURCE) : input.Release(static_cast<Control>(i), GAMEPAD_SOURCE);
}

void SdlInput::AddPad(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad& pad = pads[id];
    if (pad.controller) SDL_GameControllerClose(controller);  // already open: SDL counts each open
    else pad.controller = controller;
}

void SdlInput::RemovePad(SDL_JoystickID id) {
    auto it = pads.find(id);
    if (it == pads.end()) return;
    if (it->second.controller) SDL_GameControllerClose(it->second.controller);
    pads.erase(it);
    RefreshPads();  // whatever the pad held is let go
}

Vector2 SdlInput::Normalise(Uint32 windowId, int x, int y) const {
    int w = fallbackWidth, h = fallbackHeight;
    if (SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr) SDL_GetWindowSize(window, &w, &h);
    return {w > 0 ? static_cast<float>(x) / static_cast<float>(w) : 0.0f, h > 0 ? static_cast<float>(y) / static_cast<float>(h) : 0.0f};
}

int SdlInput::FingerPointer(SDL_FingerID finger, bool allocate) {
    auto it = fingers.find(finger);
    if (it != fingers.end()) return it->second;
    if (!allocate) return -1;
    // The lowest free id, so a joystick thumb and a jump thumb keep small stable numbers.
    int id = 1;
    while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers[finger] = id;
    return id;
}

}  // namespace engine
