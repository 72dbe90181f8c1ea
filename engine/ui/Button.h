// Button: a Selectable that runs its actions when clicked (pressed and released over it) or
// submitted with the keyboard or gamepad. Actions bound in data call a method by name on a target
// object; code can add listeners. A button that is not interactable ignores presses.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/MethodCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    /// Calls bound in data, run in order on every click.
    std::vector<MethodCall> onClick;

    static void Describe(TypeBuilder<Button>& t);

    /// Runs `listener` on every click, after the bound calls.
    void AddClickListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    /// Runs the click actions now, when the button is interactable.
    void Press();

    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override { Press(); }

private:
    std::vector<std::function<void()>> listeners;
};

}  // namespace engine
