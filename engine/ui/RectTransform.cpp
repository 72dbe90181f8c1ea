/*
 * Computes an element's window rectangle from its parent's: the anchors cut a box out of the
 * parent, then size and position, scaled from reference pixels, grow and shift it about the pivot.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("position", &RectTransform::position)
        .Field("size", &RectTransform::size);
}

RectF RectTransform::Layout(RectF parent, float scale) const {
    const float boxX = parent.x + anchorMin.x * parent.w, boxY = parent.y + anchorMin.y * parent.h;
    const float boxW = (anchorMax.x - anchorMin.x) * parent.w, boxH = (anchorMax.y - anchorMin.y) * parent.h;
    RectF r;
    r.w = boxW + size.x * scale;
    r.h = boxH + size.y * scale;
    // The pivot sits at the same fraction of the anchor box, moved by `position`.
    const float pivotX = boxX + pivot.x * boxW + position.x * scale;
    const float pivotY = boxY + pivot.y * boxH + position.y * scale;
    // A default 100 by 100 element in an 800 pixel wide parent at scale 2 has its pivot at 400 and
    // a width of 200, so it starts at 300.
    r.x = pivotX - pivot.x * r.w;
    r.y = pivotY - pivot.y * r.h;
    return r;
}

}  // namespace engine
