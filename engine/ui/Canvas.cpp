#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("referenceWidth", &Canvas::referenceWidth)
        .Field("referenceHeight", &Canvas::referenceHeight)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("pixelsPerUnit", &Canvas::pixelsPerUnit)
        .Field("fitSafeArea", &Canvas::fitSafeArea);
}

float Canvas::ScreenScale(float width, float height) const {
    if (referenceWidth <= 0 || referenceHeight <= 0 || width <= 0 || height <= 0) return 1;
    // Blending in log space keeps a window twice as wide and half as tall at scale 1 for a 0.5 match.
    const float byWidth = std::log2(width / referenceWidth), byHeight = std::log2(height / referenceHeight);
    const float t = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(byWidth + (byHeight - byWidth) * t);
}

}  // namespace engine
