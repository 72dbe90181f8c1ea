#include "engine/render/PixelViewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelViewport PixelViewport::Fit(int width, int height) {
    PixelViewport v;
    v.outputWidth = std::max(width, 1);
    v.outputHeight = std::max(height, 1);
    const float fit = std::min(static_cast<float>(v.outputWidth) / TARGET_WIDTH, static_cast<float>(v.outputHeight) / TARGET_HEIGHT);
    // Whole factors keep every art pixel the same size; a window too small for one gets a shrunken
    // picture rather than a cropped one.
    v.scale = fit >= 1 ? std::floor(fit) : fit;
    const float w = TARGET_WIDTH * v.scale, h = TARGET_HEIGHT * v.scale;
    v.rect = {std::floor((static_cast<float>(v.outputWidth) - w) / 2), std::floor((static_cast<float>(v.outputHeight) - h) / 2), w, h};
    return v;
}

}  // namespace engine
