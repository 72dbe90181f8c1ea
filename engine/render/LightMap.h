// LightMap: the scene's light as a picture the size of the world picture: the ambient colour, plus
// each point light added as a soft disc; then multiplied over the world picture.
#pragma once

#include <array>
#include <vector>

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

    /// Lights the world picture `world` (the current render target is left on `world`).
    void Apply(TextureId world, const std::vector<Light2D*>& lights, const WorldView& view);

    /// The falloff of a point light at `distance` / outer radius, for an inner/outer radius ratio.
    static float Falloff(float distance, float innerRatio);

private:
    static constexpr int DISC_SIZE = 64;
    static constexpr int DISC_KINDS = 8;  // inner/outer ratios 0, 1/8, ..., 7/8
    TextureId Disc(int kind);

    RenderDevice& device;
    TextureId target = 0;
    std::array<TextureId, DISC_KINDS> discs{};
};

}  // namespace engine
