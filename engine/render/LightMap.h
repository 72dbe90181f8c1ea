// LightMap: the scene's light as a picture at half the world picture's size: the ambient colour, plus
// each point light added as a soft disc; then stretched and multiplied over the world picture.
// The picture is worked out on the CPU (a few thousand pixels) and uploaded, not drawn into a render
// target of its own: every render target a frame draws into makes a software GL wake all its
// threads once more, which costs more than the light itself.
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

    /// Works out the light of `lights` seen from `view` and uploads it; false when the device
    /// cannot take it.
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
    /// The falloff of one kind of disc, DISC_SIZE×DISC_SIZE values 0..255, made on first use.
    const std::vector<std::uint8_t>& Disc(int kind);
    /// Adds `disc`, stretched over `at` (light-map pixels) and tinted by `tint` (0..255), to the picture.
    void AddDisc(const std::vector<std::uint8_t>& disc, RectF at, const int tint[3]);

    RenderDevice& device;
    TextureId target = 0;
    std::vector<std::uint8_t> pixels;  // RGBA8, WIDTH×HEIGHT
    std::array<std::vector<std::uint8_t>, DISC_KINDS> discs;
};

}  // namespace engine
