// What a user-interface pointer event carries (a mouse button or one finger), and the interface of
// elements that follow a pressed pointer as it moves (joystick, slider).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    /// Where the pointer is now, in window pixels (origin top left).
    Vector2 position;
    /// Where it went down, in window pixels.
    Vector2 pressPosition;
    /// Movement since the pointer's previous event, in window pixels.
    Vector2 delta;
    /// The element the pointer went down on (empty when it went down on nothing).
    Ref<GameObject> pointerPress;
};

/// Implemented by behaviours that follow the pointer that pressed them while it moves.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// The pointer that went down on this element moved (still held).
    virtual void OnDrag(const PointerEventData& event) = 0;
};

}  // namespace engine
