// WorldView: the mapping between world units and pixels of the 320×180 world picture for one
// camera position and size. The camera sits on whole picture pixels so art never shimmers.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/PixelViewport.h"

namespace engine {

struct WorldView {
    /// The world point at the picture's centre, snapped to whole picture pixels.
    Vector2 center;
    /// Picture pixels per world unit (16 for the standard orthographic size of 5.625).
    float unit = 16;

    /// The view of a camera at `position` showing `orthographicSize` units above and below its centre.
    static WorldView ForCamera(Vector2 position, float orthographicSize);

    float halfWidth() const { return PixelViewport::TARGET_WIDTH / 2.0f / unit; }
    float halfHeight() const { return PixelViewport::TARGET_HEIGHT / 2.0f / unit; }

    /// World point to picture pixel (origin top left, y down).
    Vector2 ToTarget(Vector2 world) const {
        return {(world.x - center.x) * unit + PixelViewport::TARGET_WIDTH / 2.0f,
                PixelViewport::TARGET_HEIGHT / 2.0f - (world.y - center.y) * unit};
    }
    Vector2 FromTarget(Vector2 target) const {
        return {center.x + (target.x - PixelViewport::TARGET_WIDTH / 2.0f) / unit,
                center.y + (PixelViewport::TARGET_HEIGHT / 2.0f - target.y) / unit};
    }
    /// True when the world box [min, max] can show in the picture.
    bool Overlaps(Vector2 min, Vector2 max) const {
        return max.x >= center.x - halfWidth() && min.x <= center.x + halfWidth() && max.y >= center.y - halfHeight() &&
               min.y <= center.y + halfHeight();
    }
};

}  // namespace engine
