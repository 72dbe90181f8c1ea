/*
 * Keeps a value within a range and turns pointer positions and navigation moves into changes of
 * it. Presses, drags, moves and the range setters all go through SetValue, which redraws and calls
 * the listeners only when the value really changed. The display works through anchors alone: the
 * value's fraction becomes an anchor position along the slider's axis. LateUpdate repeats this
 * each frame, so values written straight to the fields show up too, though no listener hears of
 * them.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Method("SetValue", &Slider::SetValue)
        .Method("SetMaxValue", &Slider::SetMaxValue);
}

void Slider::SetValue(float v) {
    v = Mathf::Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value) return;
    value = v;
    UpdateVisuals();
    // A listener may add another one, which could reallocate the vector during the loop, so the
    // calls run over a copy.
    auto copy = listeners;
    for (auto& l : copy) l(value);
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    // Passing the current value again applies the new bound. In a range from 0, a value of 80
    // drops to 50 when the maximum does, and listeners hear it. If the value still fits, SetValue
    // returns early and the fill catches up in LateUpdate.
    SetValue(value);
}

void Slider::SetMinValue(float v) {
    minValue = v;
    SetValue(value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = Horizontal() ? 0 : 1;
    // Screen y points down, so "bottom to top" starts at the rectangle's bottom edge (fraction 1).
    const bool fromFar = Reversed();
    // Writes only the component along the slider, leaving the anchors across it as they were set
    // up.
    auto set = [axis](Vector2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
    if (RectTransform* fill = fillRect.get()) {
        set(fill->anchorMin, fromFar ? 1 - t : 0);
        set(fill->anchorMax, fromFar ? 1 : t);
    }
    // Both anchors meet at one point, so the handle keeps its own size along the axis while the
    // fill stretches. At a fraction of 0.25 the handle sits at 0.25, or at 0.75 when reversed.
    if (RectTransform* handle = handleRect.get()) {
        set(handle->anchorMin, fromFar ? 1 - t : t);
        set(handle->anchorMax, fromFar ? 1 - t : t);
    }
}

void Slider::SetFromPointer(Vector2 position) {
    // The track is the fill's parent (the fill area), or the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* fill = fillRect.get(); fill && fill->transform().parent())
        track = fill->transform().parent()->gameObject().GetComponent<RectTransform>();
    if (!track) track = gameObject().GetComponent<RectTransform>();
    if (!track) return;
    const RectF r = track->screenRect();
    const float length = Horizontal() ? r.w : r.h;
    if (length <= 0) return;
    float t = Horizontal() ? (position.x - r.x) / length : (position.y - r.y) / length;
    if (Reversed()) t = 1 - t;
    // With a range of 0 to 10 and a track 200 pixels wide starting at x 100, a finger at 150 gives
    // 2.5. Positions past the ends give the end values.
    SetValue(minValue + Mathf::Clamp01(t) * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

bool Slider::OnMove(MoveDirection move) {
    const bool along = Horizontal() ? (move == MoveDirection::LEFT || move == MoveDirection::RIGHT)
                                    : (move == MoveDirection::UP || move == MoveDirection::DOWN);
    // A move across the slider is reported as not used. One along it counts as used even when the
    // value is already at its limit.
    if (!along || !IsInteractable()) return false;
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    const MoveDirection growth = direction == Direction::LEFT_TO_RIGHT   ? MoveDirection::RIGHT
                                 : direction == Direction::RIGHT_TO_LEFT ? MoveDirection::LEFT
                                 : direction == Direction::BOTTOM_TO_TOP ? MoveDirection::UP
                                                                         : MoveDirection::DOWN;
    const bool increase = move == growth;
    SetValue(value + (increase ? step : -step));
    return true;
}

}  // namespace engine
