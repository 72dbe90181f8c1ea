// RectTransform: where a user-interface element sits inside its parent's rectangle, in reference
// pixels of its canvas (origin top left, y down): anchors, pivot, position and size.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class RectTransform : public Component {
public:
    /// The anchor box as fractions of the parent's rectangle; equal corners pin the element to a point.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point of the element (fractions of its own size) that `position` places.
    Vector2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from its anchor point, in reference pixels.
    Vector2 position;
    /// Size added to the anchor box's size, in reference pixels (the whole size when the anchors meet).
    Vector2 size{100, 100};

    static void Describe(TypeBuilder<RectTransform>& t);

    /// Sets both anchors to one point.
    void SetAnchor(Vector2 anchor) { anchorMin = anchorMax = anchor; }

    /// This element's rectangle in window pixels, inside `parent` (window pixels) at `scale` pixels per reference pixel.
    RectF Layout(RectF parent, float scale) const;

    /// Where the element was last laid out, in window pixels (set by the user interface each frame).
    RectF screenRect() const { return screenRect_; }
    Vector2 screenCenter() const { return {screenRect_.x + screenRect_.w / 2, screenRect_.y + screenRect_.h / 2}; }
    /// Window pixels per reference pixel at the last layout.
    float screenScale() const { return screenScale_; }
    void SetLaidOut(RectF rect, float scale) {
        screenRect_ = rect;
        screenScale_ = scale;
    }

private:
    RectF screenRect_;
    float screenScale_ = 1;
};

/// True when `point` lies inside `rect` (left and top edges included).
inline bool RectContains(RectF rect, Vector2 point) {
    return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.w && point.y < rect.y + rect.h;
}

}  // namespace engine
