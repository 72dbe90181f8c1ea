// RenderDevice: what drawing needs from the platform, in window pixels: textures (static or
// streaming), textured quads with tint, rotation and mirroring, filled rectangles, and the size of
// the output. The SDL backend draws to the window or offscreen; the null backend draws nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

namespace engine {

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
};

/// A texture made by a device; 0 is no texture.
using TextureId = std::uint32_t;

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    /// A texture of `width`×`height` RGBA8 pixels (rows top to bottom, `rgba` may be null for streaming ones).
    virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, bool streaming) = 0;
    /// Replaces a texture's pixels (`pitch` bytes a row).
    virtual void UpdateTexture(TextureId texture, const std::uint8_t* rgba, int pitch) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    /// Draws `source` (texture pixels) of `texture` into `target` (output pixels), tinted and
    /// alpha-blended, rotated by `degrees` clockwise about the target's centre.
    virtual void DrawTexture(TextureId texture, RectF source, RectF target, Color tint = {1, 1, 1, 1},
                             float degrees = 0, bool flipX = false, bool flipY = false) = 0;
    virtual void FillRect(RectF target, Color color) = 0;

    /// Output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
};

/// A device that keeps texture sizes and draws nothing, for headless runs.
std::unique_ptr<RenderDevice> MakeNullRenderDevice(int width = 1280, int height = 720);

}  // namespace engine
