// RenderDevice: what drawing needs from the platform, in output pixels: textures, render targets,
// tinted, turned and mirrored quads, filled rectangles, blending, presenting and reading back.
// The SDL backend draws to the window or offscreen; the null backend draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
};

/// A texture made by a device; 0 is no texture (and, as a render target, the output itself).
using TextureId = std::uint32_t;

/// How a texture's pixels combine with what is under them.
enum class BlendMode {
    NONE,      // replace
    BLEND,     // alpha blending (the default)
    ADD,       // add colour, for light
    MULTIPLY,  // multiply colour, for a light map over the world
};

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

    /// Output size in pixels (of the current render target while one is set).
    virtual int width() const = 0;
    virtual int height() const = 0;

    /// A texture that can be drawn into (transparent black at first); 0 when the device cannot.
    virtual TextureId CreateRenderTarget(int width, int height) = 0;
    /// Draws go to `target` from now on; 0 goes back to the output.
    virtual void SetRenderTarget(TextureId target) = 0;
    /// Fills the whole current target with `color`, ignoring blending.
    virtual void Clear(Color color) = 0;
    /// How `texture` combines when drawn (BLEND unless set).
    virtual void SetBlendMode(TextureId texture, BlendMode mode) = 0;
    /// Shows the finished frame (waits for the display when vsync is on).
    virtual void Present() = 0;
    /// Copies the output's current pixels (RGBA8, rows top to bottom); false when there are none to read.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    /// False for a device that shows nothing (headless), so pictures made on the CPU need not be made.
    virtual bool drawsPixels() const { return true; }
};

/// A device that keeps texture sizes and draws nothing, for headless runs.
std::unique_ptr<RenderDevice> MakeNullRenderDevice(int width = 1280, int height = 720);

}  // namespace engine
