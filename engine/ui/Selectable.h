// Selectable: the base of controls a player operates (buttons, sliders): the interactable flag and
// its look (tints of the target graphic for normal, highlighted, pressed, selected and disabled),
// pointer press tracking, and keyboard/gamepad focus with navigation between controls.
#pragma once

#include <set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class MoveDirection { LEFT, RIGHT, UP, DOWN };

class Selectable : public Behaviour {
public:
    enum class State { NORMAL, HIGHLIGHTED, PRESSED, SELECTED, DISABLED };

    bool interactable = true;
    /// The graphic that shows the state; the Graphic on this object when not set.
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Keyboard and gamepad focus starts here when a menu is navigated with nothing focused.
    bool selectFirst = false;
    /// False keeps it out of keyboard and gamepad focus: a pointer-only button (the HUD's, with its own key).
    bool navigable = true;

    static void Describe(TypeBuilder<Selectable>& t);

    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    State state() const;
    /// Whether the event system's focus is on this control.
    bool IsSelected() const;

    /// The submit control was pressed while this control had focus.
    virtual void OnSubmit() {}
    /// A navigation move while focused; true when the control used it (a slider moves its value).
    virtual bool OnMove(MoveDirection /*direction*/) { return false; }
    /// The interactable control nearest in `direction` from this one among `candidates`, or null.
    Selectable* FindSelectable(MoveDirection direction, const std::vector<Selectable*>& candidates) const;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;

    /// The event system tells the control which pointers are over it (no separate enter event exists).
    void SetPointerOver(int pointerId, bool over);

private:
    void ApplyTint();
    std::set<int> pointersDown, pointersOver;
};

}  // namespace engine
