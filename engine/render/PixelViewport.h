// PixelViewport: where the 320×180 world picture lands in a window of any size: scaled by the
// largest whole factor that fits, centred, with bars around it, so pixel art stays crisp.
#pragma once

#include "engine/render/RenderDevice.h"

namespace engine {

struct PixelViewport {
    static constexpr int TARGET_WIDTH = 320;
    static constexpr int TARGET_HEIGHT = 180;

    /// Output pixels per world-target pixel: a whole number, except in windows smaller than the target.
    float scale = 1;
    /// The picture's rectangle in output pixels (origin top left).
    RectF rect{0, 0, TARGET_WIDTH, TARGET_HEIGHT};
    int outputWidth = TARGET_WIDTH, outputHeight = TARGET_HEIGHT;

    /// The viewport for an output of `width`×`height` pixels.
    static PixelViewport Fit(int width, int height);

    /// A window pixel (origin top left) to a world-target pixel (origin top left); outside the picture is fine.
    Vector2 OutputToTarget(Vector2 output) const {
        return {(output.x - rect.x) / scale, (output.y - rect.y) / scale};
    }
    Vector2 TargetToOutput(Vector2 target) const { return {rect.x + target.x * scale, rect.y + target.y * scale}; }
};

}  // namespace engine
