#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

float Canvas::ScreenScale(float width, float height) const {
    if (referenceWidth <= 0 || referenceHeight <= 0 || width <= 0 || height <= 0) return 1;
    // Blending in log space keeps a window twice as wide and half as tall at scale 1 for a 0.5 match.
    const float byWidth = std::log2(width / referenceWidth), byHeight = std::log2(height / referenceHeight);
    const float t = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(byWidth + (byHeight - byWidth) * t);
}

}  // namespace engine
