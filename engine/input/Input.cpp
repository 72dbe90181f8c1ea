#include "engine/input/Input.h"

namespace engine {

namespace {

constexpr const char* kControlNames[] = {"left", "right", "jump", "attack", "cast", "drop", "menu"};

}  // namespace

bool Input::ParseControl(std::string_view name, Control& out) {
    for (int i = 0; i < COUNT; ++i)
        if (name == kControlNames[i]) {
            out = static_cast<Control>(i);
            return true;
        }
    return false;
}

const char* Input::ControlName(Control control) { return kControlNames[Index(control)]; }

void Input::Press(Control control, int source) {
    const int i = Index(control);
    sources[i] |= 1u << source;
    if (!held[i]) down[i] = true;
    held[i] = true;
}

void Input::Release(Control control, int source) {
    const int i = Index(control);
    sources[i] &= ~(1u << source);
    if (held[i] && sources[i] == 0) up[i] = true;
    held[i] = sources[i] != 0;
}

void Input::SetMouseButton(int button, bool pressed) {
    if (!ValidButton(button) || mouseHeld[button] == pressed) return;
    (pressed ? mouseDown : mouseUp)[button] = true;
    mouseHeld[button] = pressed;
}

void Input::AddPointer(PointerInput pointer) {
    pointers.push_back(pointer);
    if (pointer.down)
        heldPointers[pointer.pointerId] = pointer.position;
    else
        heldPointers.erase(pointer.pointerId);
}

void Input::MovePointer(int pointerId, Vector2 position) {
    auto it = heldPointers.find(pointerId);
    if (it == heldPointers.end()) return;
    it->second = position;
    // A held pointer that moves is reported again, still down: the interface reads it as a drag.
    pointers.push_back({pointerId, position, true});
}

void Input::BeginFrame() {
    down.fill(false);
    up.fill(false);
    mouseDown.fill(false);
    mouseUp.fill(false);
    pointers.clear();
    anyDown = false;
}

float Input::GetAxisRaw(std::string_view axis) const {
    if (axis != "Horizontal") return 0;
    return (Get(Control::RIGHT) ? 1.0f : 0.0f) - (Get(Control::LEFT) ? 1.0f : 0.0f);
}

bool Input::ButtonControl(std::string_view button, Control& out) {
    struct Name {
        std::string_view name;
        Control control;
    };
    static constexpr Name names[] = {{"Jump", Control::JUMP},     {"Attack", Control::ATTACK}, {"Cast", Control::CAST},
                                     {"Drop", Control::DROP},     {"Menu", Control::MENU}};
    for (const Name& n : names)
        if (n.name == button) {
            out = n.control;
            return true;
        }
    return false;
}

bool Input::GetButton(std::string_view button) const {
    Control c;
    return ButtonControl(button, c) && Get(c);
}

bool Input::GetButtonDown(std::string_view button) const {
    Control c;
    return ButtonControl(button, c) && GetDown(c);
}

}  // namespace engine
