// Graphic: a user-interface element that draws something (an image or a text) in its rectangle, in
// its colour times the tint its control's state gives it, and that can be hit by pointers.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    /// Whether pointers hit this element (and stop at it); off for decorations over buttons.
    bool raycastTarget = true;
    /// Set by a Selectable to show its state (normal, highlighted, pressed, disabled); white by default.
    Color tint{1, 1, 1, 1};

    static void Describe(TypeBuilder<Graphic>& t);

    /// The colour drawn: `color` times `tint`.
    Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
    /// Draws into `rect` (window pixels).
    virtual void Draw(UiDrawContext& context, RectF rect) = 0;
};

}  // namespace engine
