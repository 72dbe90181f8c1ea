/*
 * Turns the movement of one finger into a stick deflection. A press claims the pointer, drags of
 * that pointer recompute the deflection and move the handle, and its lift or a disabled component
 * resets both. Follow stores the deflection in `input` unsnapped; the axis getters snap it on the
 * way out. When no background is set, Awake has to find one before the first press, since Follow
 * ignores positions without it.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Joystick::Describe(TypeBuilder<Joystick>& t) {
    t.Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("axisOptions", &Joystick::axisOptions)
        .Field("snapX", &Joystick::snapX)
        .Field("snapY", &Joystick::snapY)
        .Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle);
}

void Joystick::Awake() {
    if (!background) background = gameObject().GetComponent<RectTransform>();
}

void Joystick::OnDisable() { Release(); }

void Joystick::OnPointerDown(const PointerEventData& event) {
    if (pointer >= 0) return;  // already held by another finger
    pointer = event.pointerId;
    Follow(event.position);
}

void Joystick::OnDrag(const PointerEventData& event) {
    if (event.pointerId == pointer) Follow(event.position);
}

void Joystick::OnPointerUp(const PointerEventData& event) {
    if (event.pointerId == pointer) Release();
}

void Joystick::Follow(Vector2 position) {
    RectTransform* bg = background.get();
    if (!bg) return;
    const RectF r = bg->screenRect();
    const float radius = r.w / 2;
    if (radius <= 0) return;
    const Vector2 centre = bg->screenCenter();
    // Window y grows downwards and the stick's y upwards, hence the minus. With the centre at
    // (200, 200) and a radius of 50, a finger at (230, 160) gives (0.6, 0.8).
    Vector2 v{(position.x - centre.x) / radius, -(position.y - centre.y) / radius};
    if (axisOptions == AxisOptions::HORIZONTAL) v.y = 0;
    if (axisOptions == AxisOptions::VERTICAL) v.x = 0;
    const float m = v.magnitude();
    input = m > deadZone ? (m > 1 ? v / m : v) : Vector2{};
    if (RectTransform* h = handle.get()) {
        // The handle moves in the background's reference pixels (y down).
        const float refRadius = bg->size.x / 2;
        h->position = {input.x * refRadius * handleRange, -input.y * refRadius * handleRange};
    }
}

void Joystick::Release() {
    pointer = -1;
    input = {};
    if (RectTransform* h = handle.get()) h->position = {};
}

float Joystick::Snap(float value, bool horizontal) const {
    if (value == 0) return 0;
    if (axisOptions != AxisOptions::BOTH) return value > 0 ? 1.0f : -1.0f;
    // With both axes, an axis snaps on only when the stick points within 67.5 degrees of it.
    const float angle = std::fabs(std::atan2(input.y, input.x)) * Mathf::Rad2Deg;  // 0..180 from +x
    // For an input of (0.9, 0.3) the angle is about 18 degrees: 18 from the x axis and 72 from the
    // y axis, so x snaps to 1 and y to 0.
    const float fromAxis = horizontal ? std::min(angle, 180 - angle) : std::fabs(90 - angle);
    if (fromAxis > 67.5f) return 0;
    return value > 0 ? 1.0f : -1.0f;
}

float Joystick::Horizontal() const { return snapX ? Snap(input.x, true) : input.x; }
float Joystick::Vertical() const { return snapY ? Snap(input.y, false) : input.y; }

}  // namespace engine
