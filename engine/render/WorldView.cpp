#include "engine/render/WorldView.h"

#include <cmath>

namespace engine {

WorldView WorldView::ForCamera(Vector2 position, float orthographicSize) {
    WorldView v;
    if (orthographicSize > 1e-4f) v.unit = PixelViewport::TARGET_HEIGHT / (2.0f * orthographicSize);
    // Snapping the centre to the pixel grid moves everything in whole pixels together.
    v.center = {std::round(position.x * v.unit) / v.unit, std::round(position.y * v.unit) / v.unit};
    return v;
}

}  // namespace engine
