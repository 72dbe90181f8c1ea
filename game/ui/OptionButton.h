// OptionButton: a button for a setting with a few values (on/off, a window size). Clicking or
// confirming steps it forward; left and right, while it has focus, step it back and forward.
#pragma once

#include <vector>

#include "engine/core/MethodCall.h"
#include "engine/ui/Button.h"

class OptionButton : public engine::Button {
public:
    /// Calls made by left and right; with none, left/right move the focus as on any button.
    std::vector<engine::MethodCall> onLeft, onRight;

    static void Describe(engine::TypeBuilder<OptionButton>& t);

    bool OnMove(engine::MoveDirection direction) override;
};
