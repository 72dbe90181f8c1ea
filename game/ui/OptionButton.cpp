/*
 * Runs the calls bound to left or right and reports whether the press was used; a call that fails
 * is logged with its reason.
 */
#include "game/ui/OptionButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

void OptionButton::Describe(engine::TypeBuilder<OptionButton>& t) {
    t.Field("onLeft", &OptionButton::onLeft).Field("onRight", &OptionButton::onRight);
}

bool OptionButton::OnMove(engine::MoveDirection direction) {
    if (direction != engine::MoveDirection::LEFT && direction != engine::MoveDirection::RIGHT) return false;
    const auto& calls = direction == engine::MoveDirection::LEFT ? onLeft : onRight;
    // A disabled button does not use the press either, even when it has calls.
    if (calls.empty() || !IsInteractable()) return false;
    engine::Ref<OptionButton> self(this);
    for (size_t i = 0; i < calls.size() && self; ++i)
        if (const std::string why = calls[i].Invoke(); !why.empty())
            log().Warning("ui: button '" + gameObject().name() + "': cannot call '" + calls[i].method + "': " + why);
    // True even if a call failed, since the press has been spent on this button.
    return true;
}
