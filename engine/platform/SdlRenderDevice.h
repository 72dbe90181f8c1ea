// SdlRenderDevice: the render device on SDL_Renderer, either for a window (accelerated with vsync
// when the system offers it, else SDL's software renderer) or offscreen on a memory surface with
// the software renderer (screenshots, benchmarks). The last frame can be saved as a PNG.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class SdlRenderDevice final : public RenderDevice {
public:
    /// A device drawing into `window` (which must outlive it); null with `error` set when none can be made.
    static std::unique_ptr<SdlRenderDevice> ForWindow(SDL_Window* window, bool vsync, std::string& error);
    /// A device drawing into a `width`×`height` surface in memory with the software renderer.
    static std::unique_ptr<SdlRenderDevice> Offscreen(int width, int height, std::string& error);
    ~SdlRenderDevice() override;

    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, bool streaming) override;
    void UpdateTexture(TextureId texture, const std::uint8_t* rgba, int pitch) override;
    void DestroyTexture(TextureId texture) override;
    void DrawTexture(TextureId texture, RectF source, RectF target, Color tint, float degrees, bool flipX, bool flipY) override;
    void FillRect(RectF target, Color color) override;
    int width() const override;
    int height() const override;
    TextureId CreateRenderTarget(int width, int height) override;
    void SetRenderTarget(TextureId target) override;
    void Clear(Color color) override;
    void SetBlendMode(TextureId texture, BlendMode mode) override;
    void Present() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    /// Writes the output's pixels to a PNG (offscreen: the last frame; a window: call it before Present).
    bool SavePng(const std::string& path, std::string& error);
    /// Writes `width`×`height` RGBA8 pixels (rows top to bottom) to a PNG.
    static bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                         std::string& error);
    /// True when presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }
    /// Turns waiting for the display on or off; false when the renderer cannot change it.
    bool SetVsync(bool on);
    /// True for SDL's software renderer.
    bool software() const { return software_; }
    SDL_Renderer* sdlRenderer() const { return renderer; }

private:
    /// Files a new texture under the next id, drawn pixel-exact and blended.
    TextureId Keep(SDL_Texture* texture);
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Texture* Find(TextureId id) const;
    /// Offscreen: copies a whole render target (unblended; the caller checked it is untinted) onto the output scaled by a
    /// whole factor, without SDL's general stretch; false (nothing drawn) when the draw is not one of those.
    bool ScaleTargetOnto(SDL_Texture* texture, RectF source, RectF target);

    SDL_Renderer* renderer;
    SDL_Surface* surface;  // the offscreen picture; null for a window
    std::map<TextureId, SDL_Texture*> textures;
    // Kept between calls: a label whose text changes every frame (the run timer) makes and drops a
    // texture each frame, and reusing the map's node and the conversion buffer keeps that off the heap.
    std::map<TextureId, SDL_Texture*>::node_type spareNode;
    std::vector<std::uint8_t> converted;
    static constexpr size_t KEPT_CONVERSION_BYTES = 256 * 1024;
    std::vector<Uint32> picture;  // a render target's pixels on their way to the output
    TextureId last = 0, current = 0;
    bool vsync_ = false, software_ = false;
};

}  // namespace engine
