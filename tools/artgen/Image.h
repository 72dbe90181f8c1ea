// An indexed-colour canvas for drawing sprites: shapes filled with a light-to-dark ramp lit from
// the top left, an outline pass for readable silhouettes, and exact flips and quarter turns.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace artgen {

class Palette;

/// Light to dark tones of one material; shading picks among them by how much a pixel faces the light.
struct Ramp {
    std::uint8_t highlight = 0, light = 0, mid = 0, dark = 0;
};

class Image {
public:
    Image() = default;
    Image(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0), part(px.size(), 0) {}

    int width() const { return w; }
    int height() const { return h; }
    std::uint8_t At(int x, int y) const { return Inside(x, y) ? px[Index(x, y)] : 0; }
    void Set(int x, int y, std::uint8_t color) {
        if (Inside(x, y)) px[Index(x, y)] = color;
    }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }

    /// Fills the pixels whose centre has `inside(x, y) <= 0` (a signed distance in pixels), shaded
    /// along the light from the top left relative to (cx, cy) over `radius`. Where this part covers
    /// another one, its border pixels take the dark tone so overlapping parts stay apart.
    void FillShape(const std::function<float(float, float)>& inside, float cx, float cy, float radius, const Ramp& ramp);
    /// A capsule from (x0, y0) to (x1, y1) of the given thickness, shaded across its width.
    void Limb(float x0, float y0, float x1, float y1, float thickness, const Ramp& ramp);
    void Ellipse(float cx, float cy, float rx, float ry, const Ramp& ramp);
    void Rect(int x, int y, int width, int height, std::uint8_t color);
    /// A one-pixel line.
    void Line(float x0, float y0, float x1, float y1, std::uint8_t color);
    /// Gives every clear pixel that touches a drawn one (four neighbours) the outline colour.
    void Outline(std::uint8_t color);
    /// Copies `other` on top at (x, y), clear pixels left out.
    void Blit(const Image& other, int x, int y);
    Image FlippedX() const;
    /// Turned a quarter clockwise.
    Image RotatedClockwise() const;

    /// RGBA bytes through `palette` (index 0 is fully transparent).
    std::vector<std::uint8_t> ToRgba(const Palette& palette) const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * w + x; }
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    std::vector<std::uint16_t> part;  // which FillShape drew each pixel
    std::uint16_t nextPart = 1;
};

/// A repeatable pseudo-random number in [0, 1) for a position and seed.
float Noise(int x, int y, std::uint32_t seed);

}  // namespace artgen
