// LightMap: the scene's light as a picture at half the world picture's size: the ambient colour, plus
// each point light added as a soft disc; then stretched and multiplied over the world picture.
// It is drawn before the world, so a frame switches render targets once for it and not twice: each
// switch makes a software GL finish everything drawn so far, which costs more than the light itself.
#pragma once

#include <array>
#include <vector>

#include "engine/render/PixelViewport.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/WorldView.h"

namespace engine {

class Light2D;

class LightMap {
public:
    explicit LightMap(RenderDevice& device) : device(device) {}
    ~LightMap();
    LightMap(const LightMap&) = delete;
    LightMap& operator=(const LightMap&) = delete;

    /// Draws the light of `lights` seen from `view` into the light map (which is left the render
    /// target); false when the device has no render targets.
    bool Draw(const std::vector<Light2D*>& lights, const WorldView& view);
    /// Multiplies the light map last drawn over the whole current render target (the world picture).
    void Apply();

    /// The falloff of a point light at `distance` / outer radius, for an inner/outer radius ratio.
    static float Falloff(float distance, float innerRatio);

private:
    // Light is soft, so half the resolution looks the same and fills a quarter of the pixels: with
    // several torches on screen the discs cost more than the whole world picture otherwise.
    static constexpr int SCALE = 2;
    static constexpr int WIDTH = PixelViewport::TARGET_WIDTH / SCALE, HEIGHT = PixelViewport::TARGET_HEIGHT / SCALE;
    static constexpr int DISC_SIZE = 64;
    static constexpr int DISC_KINDS = 8;  // inner/outer ratios 0, 1/8, ..., 7/8
    TextureId Disc(int kind);

    RenderDevice& device;
    TextureId target = 0;
    std::array<TextureId, DISC_KINDS> discs{};
};

}  // namespace engine
