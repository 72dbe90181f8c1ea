/*
 * Holds the tables that tie keys, pad buttons, pad axes, named axes and named buttons to controls,
 * together with the pressed state of controls, mouse buttons and pointers. A control has to be
 * defined before an axis, button or binding can refer to it. Press and Release keep the lasting
 * held state and also mark down and up edges, which last until BeginFrame clears them. Queries by
 * name look up the table entry first and then read the state of its controls.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// Callers check before they touch a table, so a refused definition leaves the tables as they were.
[[noreturn]] void Refuse(const std::string& why) { throw std::invalid_argument("input: " + why); }

template <class List>
bool Named(const List& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.name == name; });
}

}  // namespace

void Input::RequireDeclared(Control c, const std::string& what) const {
    if (!Declared(c)) Refuse(what + " names control " + std::to_string(Index(c)) + ", which is not declared");
}

// The range check has to come first, because the index is then used to read and write names.
void Input::DefineControl(Control control, std::string name) {
    if (!InRange(control)) Refuse("control " + std::to_string(Index(control)) + " is out of range 0.." + std::to_string(MAX_CONTROLS - 1));
    if (name.empty()) Refuse("control " + std::to_string(Index(control)) + " needs a name");
    if (Declared(control)) Refuse("control " + std::to_string(Index(control)) + " is already '" + names[Index(control)] + "'");
    Control existing;
    if (ParseControl(name, existing)) Refuse("two controls are called '" + name + "'");
    names[Index(control)] = std::move(name);
    declared.push_back(control);
}

void Input::DefineAxis(std::string name, Control negative, Control positive) {
    RequireDeclared(negative, "axis '" + name + "'");
    RequireDeclared(positive, "axis '" + name + "'");
    if (Named(axes, name)) Refuse("two axes are called '" + name + "'");
    axes.push_back({std::move(name), negative, positive});
}

void Input::DefineButton(std::string name, Control control) {
    RequireDeclared(control, "button '" + name + "'");
    if (Named(buttons, name)) Refuse("two buttons are called '" + name + "'");
    buttons.push_back({std::move(name), control});
}

void Input::BindKey(std::string key, Control control) {
    RequireDeclared(control, "key '" + key + "'");
    keys.push_back({std::move(key), control});
    // Counts changes to the bindings; the unbind calls raise it even when nothing matched.
    ++generation;
}

void Input::BindPadButton(std::string button, Control control) {
    RequireDeclared(control, "gamepad button '" + button + "'");
    padButtons.push_back({std::move(button), control});
    ++generation;
}

void Input::UnbindKeys(Control control) {
    std::erase_if(keys, [&](const Binding& b) { return b.control == control; });
    ++generation;
}

void Input::UnbindPadButtons(Control control) {
    std::erase_if(padButtons, [&](const Binding& b) { return b.control == control; });
    ++generation;
}

namespace {
std::vector<std::string> NamesOf(const std::vector<Input::Binding>& bindings, Control control) {
    std::vector<std::string> names;
    for (const Input::Binding& b : bindings)
        if (b.control == control) names.push_back(b.name);
    return names;
}
}  // namespace

std::vector<std::string> Input::KeysOf(Control control) const { return NamesOf(keys, control); }
std::vector<std::string> Input::PadButtonsOf(Control control) const { return NamesOf(padButtons, control); }

void Input::BindPadAxis(std::string axis, Control negative, Control positive) {
    RequireDeclared(negative, "gamepad axis '" + axis + "'");
    RequireDeclared(positive, "gamepad axis '" + axis + "'");
    padAxes.push_back({std::move(axis), negative, positive});
    ++generation;
}

// Leaves `out` untouched when no declared control has the name.
bool Input::ParseControl(std::string_view name, Control& out) const {
    for (Control c : declared)
        if (names[Index(c)] == name) {
            out = c;
            return true;
        }
    return false;
}

const std::string& Input::ControlName(Control control) const {
    // The result is a reference, so the out-of-range case needs a string that outlives the call.
    static const std::string none;
    return InRange(control) ? names[Index(control)] : none;
}

// Each source holds the control through its own bit, so `source` must be at least 0 and below the
// bit width of unsigned int. A press while the control is already held adds its bit but marks no
// new down edge.
void Input::Press(Control control, int source) {
    if (!InRange(control)) return;
    const int i = Index(control);
    sources[i] |= 1u << source;
    if (!held[i]) down[i] = true;
    held[i] = true;
}

// The control goes up only when its last source lets go. With sources 0 and 1 pressed the mask is
// 3; releasing 0 leaves 2, still held, and releasing 1 leaves 0 and marks the up edge. Releasing a
// control that was not held marks nothing.
void Input::Release(Control control, int source) {
    if (!InRange(control)) return;
    const int i = Index(control);
    sources[i] &= ~(1u << source);
    if (held[i] && sources[i] == 0) up[i] = true;
    held[i] = sources[i] != 0;
}

void Input::SetMouseButton(int button, bool pressed) {
    // A repeated report of the same state is dropped, so it makes no second edge.
    if (!ValidButton(button) || mouseHeld[button] == pressed) return;
    (pressed ? mouseDown : mouseUp)[button] = true;
    mouseHeld[button] = pressed;
}

// `pointers` lists the reports of this frame, while heldPointers remembers across frames which
// ones are down and where.
void Input::AddPointer(PointerInput pointer) {
    pointers.push_back(pointer);
    if (pointer.down)
        heldPointers[pointer.pointerId] = pointer.position;
    else
        heldPointers.erase(pointer.pointerId);
}

void Input::MovePointer(int pointerId, Vector2 position) {
    auto it = heldPointers.find(pointerId);
    // Movement of a pointer that is not down is ignored.
    if (it == heldPointers.end()) return;
    it->second = position;
    // A held pointer that moves is reported again, still down: the interface reads it as a drag.
    pointers.push_back({pointerId, position, true});
}

// Clears only what belongs to one frame; held controls, their sources, held mouse buttons and held
// pointers carry over. Events of the new frame must be fed in after this call, or their edges are
// lost.
void Input::BeginFrame() {
    down.fill(false);
    up.fill(false);
    mouseDown.fill(false);
    mouseUp.fill(false);
    pointers.clear();
    anyDown = false;
    pauseAsked = false;
    saveAsked = false;
    lastKey.clear();
    lastPadButton.clear();
}

const Input::AxisBinding* Input::FindAxis(std::string_view axis) const {
    for (const AxisBinding& a : axes)
        if (a.name == axis) return &a;
    return nullptr;
}

const Input::Binding* Input::FindButton(std::string_view button) const {
    for (const Binding& b : buttons)
        if (b.name == button) return &b;
    return nullptr;
}

float Input::GetAxisRaw(std::string_view axis) const {
    const AxisBinding* a = FindAxis(axis);
    if (!a) return 0;
    // Both directions held cancel out: 1 - 1 = 0.
    return (Get(a->positive) ? 1.0f : 0.0f) - (Get(a->negative) ? 1.0f : 0.0f);
}

// Gives 1 or -1 only in the frame of the press, and 0 for an unknown axis or when both sides go
// down together.
int Input::GetAxisDown(std::string_view axis) const {
    const AxisBinding* a = FindAxis(axis);
    if (!a) return 0;
    return (GetDown(a->positive) ? 1 : 0) - (GetDown(a->negative) ? 1 : 0);
}

bool Input::GetButton(std::string_view button) const {
    const Binding* b = FindButton(button);
    // An unknown button name reads as not pressed, and the null check keeps it from being
    // dereferenced.
    return b && Get(b->control);
}

bool Input::GetButtonDown(std::string_view button) const {
    const Binding* b = FindButton(button);
    return b && GetDown(b->control);
}

bool Input::GetButtonUp(std::string_view button) const {
    const Binding* b = FindButton(button);
    return b && GetUp(b->control);
}

// Press accepts undeclared controls within range, but only declared ones are asked here.
bool Input::AnyControlDown() const {
    return std::any_of(declared.begin(), declared.end(), [this](Control c) { return GetDown(c); });
}

}  // namespace engine
