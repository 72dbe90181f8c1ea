#include "engine/render/LightMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/render/Light2D.h"
#include "engine/render/PixelViewport.h"

namespace engine {

LightMap::~LightMap() {
    if (target) device.DestroyTexture(target);
    for (TextureId d : discs)
        if (d) device.DestroyTexture(d);
}

float LightMap::Falloff(float d, float innerRatio) {
    if (d <= innerRatio) return 1;
    if (d >= 1) return 0;
    const float t = (d - innerRatio) / (1 - innerRatio);
    return (1 - t) * (1 - t);  // a soft edge that still reads as a pool of light
}

TextureId LightMap::Disc(int kind) {
    if (discs[static_cast<size_t>(kind)]) return discs[static_cast<size_t>(kind)];
    std::vector<std::uint8_t> pixels(DISC_SIZE * DISC_SIZE * 4);
    const float inner = static_cast<float>(kind) / DISC_KINDS, half = DISC_SIZE / 2.0f;
    for (int y = 0; y < DISC_SIZE; ++y)
        for (int x = 0; x < DISC_SIZE; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half, dy = (static_cast<float>(y) + 0.5f - half) / half;
            const auto v = static_cast<std::uint8_t>(std::lround(255 * Falloff(std::sqrt(dx * dx + dy * dy), inner)));
            std::uint8_t* p = &pixels[static_cast<size_t>(y * DISC_SIZE + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    TextureId id = device.CreateTexture(DISC_SIZE, DISC_SIZE, pixels.data(), false);
    device.SetBlendMode(id, BlendMode::ADD);
    discs[static_cast<size_t>(kind)] = id;
    return id;
}

bool LightMap::Draw(const std::vector<Light2D*>& lights, const WorldView& view) {
    if (!target) {
        target = device.CreateRenderTarget(WIDTH, HEIGHT);
        if (!target) return false;
        device.SetBlendMode(target, BlendMode::MULTIPLY);
    }
    Color ambient{0, 0, 0, 1};
    for (const Light2D* l : lights)
        if (l->lightType == LightType::GLOBAL) {
            ambient.r += l->color.r * l->intensity;
            ambient.g += l->color.g * l->intensity;
            ambient.b += l->color.b * l->intensity;
        }
    device.SetRenderTarget(target);
    device.Clear({std::min(ambient.r, 1.0f), std::min(ambient.g, 1.0f), std::min(ambient.b, 1.0f), 1});
    for (const Light2D* l : lights) {
        if (l->lightType != LightType::POINT || l->intensity <= 0 || l->pointLightOuterRadius <= 0) continue;
        const Vector2 at = l->transform().position();
        const float r = l->pointLightOuterRadius;
        if (!view.Overlaps(at - Vector2{r, r}, at + Vector2{r, r})) continue;
        const float ratio = std::clamp(l->pointLightInnerRadius / r, 0.0f, 0.999f);
        const TextureId disc = Disc(std::min(DISC_KINDS - 1, static_cast<int>(ratio * DISC_KINDS)));
        const Vector2 c = view.ToTarget(at) / static_cast<float>(SCALE);
        const float side = 2 * r * view.unit / static_cast<float>(SCALE);
        // Intensities above one add the disc again, so a strong light can wash out the dark.
        for (float left = std::min(l->intensity, 4.0f); left > 0; left -= 1) {
            const float k = std::min(left, 1.0f);
            device.DrawTexture(disc, {0, 0, DISC_SIZE, DISC_SIZE}, {c.x - side / 2, c.y - side / 2, side, side},
                               {l->color.r * k, l->color.g * k, l->color.b * k, 1});
        }
    }
    return true;
}

void LightMap::Apply() {
    if (target) device.DrawTexture(target, {0, 0, WIDTH, HEIGHT}, {0, 0, PixelViewport::TARGET_WIDTH, PixelViewport::TARGET_HEIGHT});
}

}  // namespace engine
