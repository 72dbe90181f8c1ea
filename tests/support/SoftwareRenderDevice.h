// A render device that draws into memory (RGBA, nearest-neighbour, alpha-blended), so tests can
// look at the pixels the user interface and the video player produce. Rotation is not drawn.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace testing_support {

// Both draw calls go through ForEachPixel, which picks the covered pixels and gives each its place
// in the target as fractions u and v, and then through Blend, which composes the colour onto the
// float buffer. Tests read the result with At, or as bytes with ReadPixels.
class SoftwareRenderDevice final : public engine::RenderDevice {
public:
    struct Pixel {
        float r = 0, g = 0, b = 0, a = 0;
    };

    SoftwareRenderDevice(int width, int height) : w(width), h(height), pixels(static_cast<size_t>(width) * height) {}

    engine::TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, bool streaming) override {
        // The bytes start at zero, so a texture made without data is fully transparent until
        // UpdateTexture fills it. Given data must be tightly packed, four bytes a pixel.
        Texture t{width, height, streaming, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
        if (rgba) std::copy(rgba, rgba + t.data.size(), t.data.begin());
        // Ids count up from 1 and are not reused after DestroyTexture, so 0 never names a texture.
        textures[++last] = std::move(t);
        return last;
    }
    // The pitch is the length in bytes of a source row and may exceed width × 4; rows are stored
    // without that padding. An unknown id throws from at().
    void UpdateTexture(engine::TextureId id, const std::uint8_t* rgba, int pitch) override {
        Texture& t = textures.at(id);
        for (int y = 0; y < t.height; ++y)
            std::copy(rgba + y * pitch, rgba + y * pitch + t.width * 4, t.data.begin() + y * t.width * 4);
        ++updates;
    }
    void DestroyTexture(engine::TextureId id) override { textures.erase(id); }

    void DrawTexture(engine::TextureId id, engine::RectF source, engine::RectF target, engine::Color tint, float,
                     bool flipX, bool flipY) override {
        const Texture& t = textures.at(id);
        ForEachPixel(target, [&](int x, int y, float u, float v) {
            if (flipX) u = 1 - u;
            if (flipY) v = 1 - v;
            // Source is in texels. With source.x 0, source.w 4 and a target 8 wide at x 0, pixel 3
            // has u = 3.5 / 8 = 0.4375 and reads texel 1; flipped, u is 0.5625 and it reads texel
            // 2. The clamp holds the index inside the texture, not inside the source rectangle.
            int sx = std::clamp(static_cast<int>(source.x + u * source.w), 0, t.width - 1);
            int sy = std::clamp(static_cast<int>(source.y + v * source.h), 0, t.height - 1);
            const std::uint8_t* p = &t.data[(static_cast<size_t>(sy) * t.width + sx) * 4];
            Blend(x, y, {p[0] / 255.0f * tint.r, p[1] / 255.0f * tint.g, p[2] / 255.0f * tint.b, p[3] / 255.0f * tint.a});
        });
    }
    void FillRect(engine::RectF target, engine::Color c) override {
        ForEachPixel(target, [&](int x, int y, float, float) { Blend(x, y, {c.r, c.g, c.b, c.a}); });
    }
    int width() const override { return w; }
    int height() const override { return h; }

    // No offscreen targets: the user interface and video draw straight to the output.
    engine::TextureId CreateRenderTarget(int, int) override { return 0; }
    void SetRenderTarget(engine::TextureId) override {}
    void Clear(engine::Color c) override { std::fill(pixels.begin(), pixels.end(), Pixel{c.r, c.g, c.b, c.a}); }
    void SetBlendMode(engine::TextureId, engine::BlendMode) override {}
    void Present() override {}
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        width = w;
        height = h;
        rgba.clear();
        // Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128; the clamp comes first so the
        // cast cannot overflow.
        for (const Pixel& p : pixels)
            for (float channel : {p.r, p.g, p.b, p.a}) rgba.push_back(static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f));
        return true;
    }

    Pixel At(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
    void Clear() { std::fill(pixels.begin(), pixels.end(), Pixel{}); }
    size_t textureCount() const { return textures.size(); }
    // Counts UpdateTexture calls; creating a texture with data does not add to it.
    int updates = 0;

private:
    struct Texture {
        int width, height;
        bool streaming;
        std::vector<std::uint8_t> data;
    };
    // The range is half-open, so rectangles that share an edge never draw the same pixel twice.
    // With r.x 1.2 and r.w 2, x runs from ceil(0.7) = 1 up to but not including ceil(2.7) = 3. An
    // empty rectangle covers nothing, so the division by its size is never reached.
    template <class F>
    void ForEachPixel(engine::RectF r, F&& f) {
        // Pixel centres inside the rectangle are covered, as a GPU rasteriser would.
        const int x0 = std::max(0, static_cast<int>(std::ceil(r.x - 0.5f))), x1 = std::min(w, static_cast<int>(std::ceil(r.x + r.w - 0.5f)));
        const int y0 = std::max(0, static_cast<int>(std::ceil(r.y - 0.5f))), y1 = std::min(h, static_cast<int>(std::ceil(r.y + r.h - 0.5f)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) f(x, y, (x + 0.5f - r.x) / r.w, (y + 0.5f - r.y) / r.h);
    }
    // Source-over blending with a source colour not yet multiplied by its alpha: white at alpha
    // 0.5 over opaque black gives 0.5 in each colour and alpha 1.
    void Blend(int x, int y, Pixel src) {
        Pixel& d = pixels[static_cast<size_t>(y) * w + x];
        d.r = src.r * src.a + d.r * (1 - src.a);
        d.g = src.g * src.a + d.g * (1 - src.a);
        d.b = src.b * src.a + d.b * (1 - src.a);
        d.a = src.a + d.a * (1 - src.a);
    }

    int w, h;
    std::vector<Pixel> pixels;
    std::map<engine::TextureId, Texture> textures;
    engine::TextureId last = 0;
};

}  // namespace testing_support
