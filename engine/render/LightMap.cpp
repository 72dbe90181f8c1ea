/*
 * Builds the light picture in a CPU buffer and uploads it to one streaming texture. Draw fills the
 * buffer with the summed global lights, then has AddDisc add a cached falloff disc for each
 * visible point light. Apply stretches the result over the current render target, so Draw has to
 * succeed once before Apply shows anything. The texture, the buffer and the discs are kept from
 * frame to frame.
 */
#include "engine/render/LightMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Transform.h"
#include "engine/render/Light2D.h"
#include "engine/render/PixelViewport.h"

namespace engine {

namespace {

// A colour channel as the devices turn it into a byte.
int Byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

// The device is held by reference and used here, so it must outlive the light map.
LightMap::~LightMap() {
    if (target) device.DestroyTexture(target);
}

// Squaring makes the light drop quickly at first and flatten towards the rim: with innerRatio 0, d
// = 0.5 gives 0.25. The division never sees zero, since for an innerRatio of 1 or more one of the
// two returns is taken first.
float LightMap::Falloff(float d, float innerRatio) {
    if (d <= innerRatio) return 1;
    if (d >= 1) return 0;
    const float t = (d - innerRatio) / (1 - innerRatio);
    return (1 - t) * (1 - t);  // a soft edge that still reads as a pool of light
}

// A filled disc is returned as it is, so each kind is computed once. Kind 4 has an inner ratio of
// 4/8 = 0.5; texels further than one radius from the centre, as in the corners, hold 0.
const std::vector<std::uint8_t>& LightMap::Disc(int kind) {
    std::vector<std::uint8_t>& disc = discs[static_cast<size_t>(kind)];
    if (!disc.empty()) return disc;
    disc.resize(DISC_SIZE * DISC_SIZE);
    const float inner = static_cast<float>(kind) / DISC_KINDS, half = DISC_SIZE / 2.0f;
    for (int y = 0; y < DISC_SIZE; ++y)
        for (int x = 0; x < DISC_SIZE; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half, dy = (static_cast<float>(y) + 0.5f - half) / half;
            disc[static_cast<size_t>(y * DISC_SIZE + x)] =
                static_cast<std::uint8_t>(std::lround(255 * Falloff(std::sqrt(dx * dx + dy * dy), inner)));
        }
    return disc;
}

void LightMap::AddDisc(const std::vector<std::uint8_t>& disc, RectF at, const int tint[3]) {
    // The pixels whose centres lie inside the rectangle, each taking the disc value under its
    // centre (nearest, as a stretched texture would), added and held at white.
    const int x0 = std::max(0, static_cast<int>(std::ceil(at.x - 0.5f)));
    // The end is exclusive: a right edge at 14.6 gives ceil(14.1) = 15, so pixel 14, with its
    // centre at 14.5, is the last one lit.
    const int x1 = std::min(WIDTH, static_cast<int>(std::ceil(at.x + at.w - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(at.y - 0.5f)));
    const int y1 = std::min(HEIGHT, static_cast<int>(std::ceil(at.y + at.h - 0.5f)));
    // One factor serves both axes, which relies on `at` being square, as Draw makes it.
    const float perPixel = DISC_SIZE / at.w;
    for (int y = y0; y < y1; ++y) {
        const int v = std::clamp(static_cast<int>((static_cast<float>(y) + 0.5f - at.y) * perPixel), 0, DISC_SIZE - 1);
        const std::uint8_t* row = &disc[static_cast<size_t>(v * DISC_SIZE)];
        std::uint8_t* p = &pixels[static_cast<size_t>(y * WIDTH + x0) * 4];
        for (int x = x0; x < x1; ++x, p += 4) {
            const int u = std::clamp(static_cast<int>((static_cast<float>(x) + 0.5f - at.x) * perPixel), 0, DISC_SIZE - 1);
            const int value = row[u];
            if (value == 0) continue;
            // Adding 127 before dividing rounds to the nearest value instead of down. Only the
            // three colour channels change; alpha stays at the 255 set by the base fill.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::min(255, p[c] + (value * tint[c] + 127) / 255));
        }
    }
}

bool LightMap::Draw(const std::vector<Light2D*>& lights, const WorldView& view) {
    if (!target) {
        // On failure target stays 0, so the next Draw tries again.
        target = device.CreateTexture(WIDTH, HEIGHT, nullptr, true);
        if (!target) return false;
        device.SetBlendMode(target, BlendMode::MULTIPLY);
    }
    if (!device.drawsPixels()) return true;  // headless: nothing would show it
    // Without a global light this stays black. Sums may pass 1, and Byte clamps them only after
    // all lights are in: two lights of 0.7 end at 255.
    Color ambient{0, 0, 0, 1};
    for (const Light2D* l : lights)
        if (l->lightType == LightType::GLOBAL) {
            ambient.r += l->color.r * l->intensity;
            ambient.g += l->color.g * l->intensity;
            ambient.b += l->color.b * l->intensity;
        }
    pixels.resize(static_cast<size_t>(WIDTH * HEIGHT) * 4);
    const std::uint8_t base[4] = {static_cast<std::uint8_t>(Byte(ambient.r)), static_cast<std::uint8_t>(Byte(ambient.g)),
                                  static_cast<std::uint8_t>(Byte(ambient.b)), 255};
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], base, 4);
    for (const Light2D* l : lights) {
        if (l->lightType != LightType::POINT || l->intensity <= 0 || l->pointLightOuterRadius <= 0) continue;
        const Vector2 at = l->transform().position();
        const float r = l->pointLightOuterRadius;
        if (!view.Overlaps(at - Vector2{r, r}, at + Vector2{r, r})) continue;
        // Keeping the ratio below 1 keeps the kind in range: 0.999 * 8 = 7.992 gives 7. Ratios
        // round down to the nearest eighth, so 0.3 uses kind 2, an inner ratio of 0.25.
        const float ratio = std::clamp(l->pointLightInnerRadius / r, 0.0f, 0.999f);
        const std::vector<std::uint8_t>& disc = Disc(std::min(DISC_KINDS - 1, static_cast<int>(ratio * DISC_KINDS)));
        // ToTarget yields world picture pixels, and dividing by SCALE turns them into light-map
        // pixels. At 16 pixels a unit, a radius of 3 gives a side of 2 * 3 * 16 / 2 = 48.
        const Vector2 c = view.ToTarget(at) / static_cast<float>(SCALE);
        const float side = 2 * r * view.unit / static_cast<float>(SCALE);
        // Intensities above one add the disc again, so a strong light can wash out the dark.
        for (float left = std::min(l->intensity, 4.0f); left > 0; left -= 1) {
            const float k = std::min(left, 1.0f);
            const int tint[3] = {Byte(l->color.r * k), Byte(l->color.g * k), Byte(l->color.b * k)};
            AddDisc(disc, {c.x - side / 2, c.y - side / 2, side, side}, tint);
        }
    }
    device.UpdateTexture(target, pixels.data(), WIDTH * 4);
    return true;
}

void LightMap::Apply() {
    if (target) device.DrawTexture(target, {0, 0, WIDTH, HEIGHT}, {0, 0, PixelViewport::TARGET_WIDTH, PixelViewport::TARGET_HEIGHT});
}

}  // namespace engine
