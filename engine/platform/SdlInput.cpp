/*
 * Turns queued SDL events into the game's own controls, pointers and requests on Input. Events
 * only pile up as they arrive; the frame's poll takes the whole batch, applies it in order and
 * then passes any pending rumble on to the pads. Keys and pad state are kept as raw sets and axis
 * values, and each change recomputes which controls are held through binding tables that are
 * rebuilt when Input's binding generation moves. Mouse and fingers share one pointer space with
 * positions as fractions of the window. Losing focus or going to the background releases keys,
 * mouse buttons and pointers before the game is told to pause.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/SdlEventHub.h"

namespace engine {

namespace {

// "Press any key" leaves out modifiers on their own and the window's fullscreen keys (F11, Alt+Enter).
bool CountsAsAnyKey(const SDL_Keysym& key) {
    // The eight modifier scancodes run without a gap from left Ctrl to right GUI, so one range
    // test covers both sides of the keyboard.
    if (key.scancode >= SDL_SCANCODE_LCTRL && key.scancode <= SDL_SCANCODE_RGUI) return false;
    if (key.scancode == SDL_SCANCODE_F11) return false;
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    // Enter alone still counts; only Enter with either Alt held is left out.
    return !(enter && (key.mod & KMOD_ALT));
}

// Gives the button index Input uses, or -1 for side buttons. Such a button still counts as a press
// in Apply, but only index 0 becomes a pointer.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Held arrays are indexed by the numeric value of a Control, so each bound control must be below
// this size.
constexpr int CONTROLS = Input::MAX_CONTROLS;

}  // namespace

SdlInput::SdlInput(Input& input) : input(input) {
    input.SetHandheld(IsHandheldPlatform(SDL_GetPlatform(), SDL_IsTablet() == SDL_TRUE));
}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

// `platform` is compared only when `tablet` is false, and must then be a valid string. The match
// is exact, including case.
bool SdlInput::IsHandheldPlatform(const char* platform, bool tablet) {
    return tablet || std::strcmp(platform, "Android") == 0 || std::strcmp(platform, "iOS") == 0;
}

// The hub stores a lambda holding `this` and offers no way to remove it, so this object must live
// for as long as the hub is pumped.
void SdlInput::Attach(SdlEventHub& hub) {
    hub.Listen([this](const SDL_Event& event) { Handle(event); });
}

void SdlInput::Handle(const SDL_Event& event) { queued.push_back(event); }

void SdlInput::PollInput() {
    std::vector<SDL_Event> events;
    // Swapping the queue out first means an event handled while the batch is being applied waits
    // for the next poll instead of growing the vector under the loop.
    events.swap(queued);
    for (const SDL_Event& e : events) Apply(e);
    float strength = 0, seconds = 0;
    if (input.TakeRumble(strength, seconds)) {
        // The clamp keeps the product inside 16 bits: strength 0.5 gives 32767 and anything above
        // 1 gives 65535. Both motors get the same level, and the duration goes from seconds to
        // milliseconds, so 0.25 becomes 250.
        const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
        for (auto& [id, pad] : pads)
            if (pad.controller) SDL_GameControllerRumble(pad.controller, level, level, static_cast<Uint32>(seconds * 1000));
    }
}

// Applies one event to Input. It runs only from PollInput, in arrival order, so a press and its
// release within one frame are both passed on.
void SdlInput::Apply(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat sends further key-downs for a key already held; dropping them keeps one
            // physical press from being noted many times.
            if (e.key.repeat) break;
            if (e.type == SDL_KEYDOWN && CountsAsAnyKey(e.key.keysym)) {
                input.NoteKeyDown(SDL_GetScancodeName(e.key.keysym.scancode));
                input.NoteDevice(InputDevice::KEYBOARD_MOUSE);
            }
            // Runs for modifiers and fullscreen keys too: they are left out of "any key" but can
            // still be bound to a control.
            ApplyKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive once as fingers; SDL's mouse copies of them are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool pressed = e.type == SDL_MOUSEBUTTONDOWN;
            const int button = MouseButton(e.button.button);
            if (pressed) {
                input.NotePress();
                input.NoteDevice(InputDevice::KEYBOARD_MOUSE);
            }
            // The position is updated before the button and pointer calls, so a click lands where
            // this event happened and not where the last motion ended.
            input.mousePosition = Normalise(e.button.windowID, e.button.x, e.button.y);
            input.SetMouseButton(button, pressed);
            // Only the left button acts as a pointer, comparable to a finger touching and lifting.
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
            // Only a touch going down may claim a new id. A lift for a finger no longer known,
            // such as one LetGo already released, gives -1 and is ignored.
            const int id = FingerPointer(e.tfinger.fingerId, pressed);
            if (id < 0) break;
            // SDL already reports finger positions as fractions of the window, so they need no
            // Normalise.
            input.AddPointer({id, {e.tfinger.x, e.tfinger.y}, pressed});
            input.touchUsed = true;
            if (pressed) input.NoteDevice(InputDevice::TOUCH);
            // The id is freed only after the release has been sent under it; the next finger down
            // may then take it.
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
            // Indexing creates the entry when no pad with this id was opened, so button events
            // work without a controller handle.
            Pad& pad = pads[e.cbutton.which];
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                pad.buttons.insert(e.cbutton.button);
                // SDL returns null for a button it has no name for, hence the empty string below.
                const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
                input.NotePadButtonDown(name ? name : "");
                NotePad(e.cbutton.which);
            } else {
                pad.buttons.erase(e.cbutton.button);
            }
            RefreshPads();
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // The axis number indexes a fixed array, so values outside SDL's known axes must be
            // turned away here.
            if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
                // A reference to the stored value: it still holds the previous reading when the
                // dead zone is compared, and must be overwritten only after that. With the default
                // dead zone of 0.3, going from 9830 (0.29999) to 9831 (0.30003) crosses it and
                // notes the pad once; holding the stick there does not note it again.
                float& value = pads[e.caxis.which].axes[e.caxis.axis];
                const float now = static_cast<float>(e.caxis.value) / 32767.0f;
                // A stick pushed past the dead zone counts as playing on the pad; its drift does not.
                if (std::fabs(now) >= deadZone && std::fabs(value) < deadZone) NotePad(e.caxis.which);
                value = now;
                RefreshPads();
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases go out before the pause request, so nothing is still held by keyboard,
                // mouse or touch when the game is asked to stop.
                LetGo();
                input.RequestPause();  // the player looked away: the game waits for them
            }
            break;
        // A phone sends the app away (home button, a call): it may be killed there without another
        // word, so it pauses and saves now. Both events come, in order; the second changes nothing.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            LetGo();
            input.EnterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND: input.EnterForeground(); break;  // still paused: the player resumes
        case SDL_APP_LOWMEMORY: input.RequestSave(); break;
        case SDL_APP_TERMINATING:
            input.RequestSave();
            input.RequestPause();
            break;
        default: break;
    }
}

PadStyle SdlInput::StyleOf(SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return PadStyle::PLAYSTATION;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PadStyle::NINTENDO;
        default: return PadStyle::XBOX;  // SDL names every pad's buttons the Xbox way
    }
}

// Tells Input which button symbols fit the pad just used. A pad without an open controller has no
// type to ask for and is shown in the Xbox style.
void SdlInput::NotePad(SDL_JoystickID id) {
    auto it = pads.find(id);
    SDL_GameController* controller = it == pads.end() ? nullptr : it->second.controller;
    input.NotePad(controller ? StyleOf(SDL_GameControllerGetType(controller)) : PadStyle::XBOX);
}

// Keys, buttons and fingers released while the app is away never reach us: let go of them all.
void SdlInput::LetGo() {
    // With the set emptied first, the refresh finds no key down and releases every control for the
    // keyboard source.
    keys.clear();
    RefreshKeyboard();
    for (int b = 0; b < Input::MOUSE_BUTTONS; ++b) input.SetMouseButton(b, false);
    // A copy, because AddPointer may change Input's held pointers while the loop walks them.
    const std::map<int, Vector2> held = input.HeldPointers();
    for (const auto& [id, at] : held)
        if (id != MOUSE_POINTER) input.AddPointer({id, at, false});
    // The mouse pointer is released at the current mouse position, while fingers are released
    // where they were last held.
    if (input.HeldPointers().count(MOUSE_POINTER)) input.AddPointer({MOUSE_POINTER, input.mousePosition, false});
    fingers.clear();
}

// The game's bindings by name, turned into SDL's numbers once per change of them. Keys are
// scancodes: the physical key, whatever the layout prints on it.
void SdlInput::Resolve() {
    // Cheap when nothing changed, so the refresh functions can call it each time. The stored
    // generation starts at the largest unsigned value, which makes the first call build the
    // tables.
    if (resolvedGeneration == input.bindingGeneration()) return;
    resolvedGeneration = input.bindingGeneration();
    keyMap.clear();
    buttonMap.clear();
    axisMap.clear();
    unknown.clear();
    for (const Input::Binding& b : input.keyBindings()) {
        const SDL_Scancode code = SDL_GetScancodeFromName(b.name.c_str());
        // A name SDL does not know is collected for UnknownBindings and skipped, so the remaining
        // bindings still work.
        if (code == SDL_SCANCODE_UNKNOWN) unknown.push_back("key '" + b.name + "'");
        else keyMap.push_back({code, b.control});
    }
    for (const Input::Binding& b : input.padButtonBindings()) {
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(b.name.c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) unknown.push_back("gamepad button '" + b.name + "'");
        else buttonMap.push_back({button, b.control});
    }
    for (const Input::AxisBinding& b : input.padAxisBindings()) {
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(b.name.c_str());
        if (axis == SDL_CONTROLLER_AXIS_INVALID) unknown.push_back("gamepad axis '" + b.name + "'");
        else axisMap.push_back({axis, b.negative, b.positive});
    }
}

std::vector<std::string> SdlInput::UnknownBindings() {
    // Resolving first makes the list match the current bindings even before any input has arrived.
    Resolve();
    return unknown;
}

void SdlInput::ApplyKey(SDL_Scancode key, bool pressed) {
    Resolve();
    // Unbound keys never enter the set, which spares a full refresh for each of them.
    if (std::none_of(keyMap.begin(), keyMap.end(), [&](const auto& k) { return k.first == key; })) return;
    if (pressed) keys.insert(key);
    else keys.erase(key);
    RefreshKeyboard();
}

// Sends the complete state of one source: each control is either pressed or released, not just
// those that changed. `source` lets Input tell the keyboard's hold on a control from the pads'.
void SdlInput::HoldAll(const std::array<bool, CONTROLS>& held, int source) {
    for (Control c : input.controls())
        held[static_cast<size_t>(c)] ? input.Press(c, source) : input.Release(c, source);
}

// A control stays held while any of its keys is (A and Left together, then Left let go, still walks left).
void SdlInput::RefreshKeyboard() {
    Resolve();
    std::array<bool, CONTROLS> held{};
    for (SDL_Scancode key : keys)
        for (const auto& [code, control] : keyMap)
            if (code == key) held[static_cast<size_t>(control)] = true;
    HoldAll(held, KEYBOARD_SOURCE);
}

// Merges all pads into one state, so a control is held while any button or axis on any pad asks
// for it. With the dead zone at 0.3, an axis at -0.5 holds its negative control, 0.3 holds the
// positive one and 0.1 holds neither.
void SdlInput::RefreshPads() {
    Resolve();
    std::array<bool, CONTROLS> held{};
    for (const auto& [id, pad] : pads) {
        for (int button : pad.buttons)
            for (const auto& [bound, control] : buttonMap)
                if (bound == button) held[static_cast<size_t>(control)] = true;
        for (const AxisBind& a : axisMap) {
            const float value = pad.axes[static_cast<size_t>(a.axis)];
            if (value <= -deadZone) held[static_cast<size_t>(a.negative)] = true;
            if (value >= deadZone) held[static_cast<size_t>(a.positive)] = true;
        }
    }
    HoldAll(held, GAMEPAD_SOURCE);
}

// The added event carries a device index, while later events carry the joystick's instance id, so
// the pad is filed under the id read from the opened controller.
void SdlInput::AddPad(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // The entry may exist already from earlier button or axis events; it then gains its controller
    // and keeps the state gathered so far.
    Pad& pad = pads[id];
    if (pad.controller) SDL_GameControllerClose(controller);  // already open: SDL counts each open
    else pad.controller = controller;
}

void SdlInput::RemovePad(SDL_JoystickID id) {
    auto it = pads.find(id);
    // An id that was never filed causes no pause.
    if (it == pads.end()) return;
    // A pad pulled out mid-play leaves the player without controls: the game pauses for them.
    input.RequestPause();
    if (it->second.controller) SDL_GameControllerClose(it->second.controller);
    // The pad must be gone before the refresh, or its buttons would still count as held.
    pads.erase(it);
    RefreshPads();  // whatever the pad held is let go
}

// Turns window pixels into fractions: x 640 in a window 1280 wide gives 0.5. A live window's size
// replaces the fallback, and a width or height of zero gives 0 instead of a division by zero.
Vector2 SdlInput::Normalise(Uint32 windowId, int x, int y) const {
    int w = fallbackWidth, h = fallbackHeight;
    if (SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr) SDL_GetWindowSize(window, &w, &h);
    return {w > 0 ? static_cast<float>(x) / static_cast<float>(w) : 0.0f, h > 0 ? static_cast<float>(y) / static_cast<float>(h) : 0.0f};
}

// Returns the pointer id of a finger, or -1 when it is unknown and `allocate` is false. A known
// finger keeps its id even if another touch-down arrives for it.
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
