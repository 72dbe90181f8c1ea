/*
 * Derives a control's look from its pointers, focus and enabled state, and finds its neighbours
 * for navigation. Pointer events only record ids in two sets, the pointers held down and the
 * pointers over the control; state() works out the current state from them on demand, and
 * ApplyTint copies the matching colour to the target graphic. FindSelectable compares laid-out
 * window rectangles, so it needs a layout to have happened first.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("selectedColor", &Selectable::selectedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("selectFirst", &Selectable::selectFirst)
        .Field("navigable", &Selectable::navigable);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

bool Selectable::IsSelected() const {
    auto* ui = engine().GetModule<UiModule>();
    return ui && ui->eventSystem().selected() == this;
}

Selectable::State Selectable::state() const {
    // The order of the tests is the priority: a disabled control shows nothing else, a press hides
    // the focus look, and focus hides the hover look.
    if (!IsInteractable()) return State::DISABLED;
    // The same pointer must be both down and over the control. Sliding off it ends the pressed
    // look, and sliding back while still held restores it.
    for (int id : pointersDown)
        if (pointersOver.count(id)) return State::PRESSED;
    if (IsSelected()) return State::SELECTED;
    if (!pointersOver.empty()) return State::HIGHLIGHTED;
    return State::NORMAL;
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    switch (state()) {
        case State::NORMAL: g->tint = normalColor; break;
        case State::HIGHLIGHTED: g->tint = highlightedColor; break;
        case State::PRESSED: g->tint = pressedColor; break;
        case State::SELECTED: g->tint = selectedColor; break;
        case State::DISABLED: g->tint = disabledColor; break;
    }
}

// The look follows the state once a frame, after every script had its say and before drawing.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnDisable() {
    // Ids left in the sets would make the control look pressed or highlighted once it is enabled
    // again.
    pointersDown.clear();
    pointersOver.clear();
    // A disabled control is drawn in its disabled look until it comes back.
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData& event) {
    pointersDown.insert(event.pointerId);
    // A press counts as being over the control too, so state() reports PRESSED without waiting for
    // SetPointerOver.
    pointersOver.insert(event.pointerId);
}

void Selectable::OnPointerUp(const PointerEventData& event) { pointersDown.erase(event.pointerId); }

void Selectable::OnPointerExit(const PointerEventData& event) { pointersOver.erase(event.pointerId); }

void Selectable::SetPointerOver(int pointerId, bool over) {
    if (over) pointersOver.insert(pointerId);
    else pointersOver.erase(pointerId);
}

Selectable* Selectable::FindSelectable(MoveDirection direction, const std::vector<Selectable*>& candidates) const {
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return nullptr;
    // Window pixels, y down.
    const Vector2 dir = direction == MoveDirection::LEFT    ? Vector2{-1, 0}
                        : direction == MoveDirection::RIGHT ? Vector2{1, 0}
                        : direction == MoveDirection::UP    ? Vector2{0, -1}
                                                            : Vector2{0, 1};
    const Vector2 from = rect->screenCenter();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : candidates) {
        if (s == this || !s->IsInteractable()) continue;
        auto* r = s->gameObject().GetComponent<RectTransform>();
        if (!r) continue;
        const Vector2 offset = r->screenCenter() - from;
        const float along = Vector2::Dot(dir, offset);
        // Drops controls level with this one or behind it, and also a zero offset, by which the
        // score would divide.
        if (along <= 0) continue;
        // Favour controls straight ahead over nearer ones far to the side.
        const float score = along / offset.sqrMagnitude() * (along / offset.magnitude());
        // The score equals the squared cosine of the angle off `dir`, divided by the distance.
        // Moving right, an offset of (100, 0) scores 0.01 and beats the nearer (60, 60) with about
        // 0.006. On a tie the earlier candidate stays.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

}  // namespace engine
