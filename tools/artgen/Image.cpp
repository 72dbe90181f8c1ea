/*
 * Implements the indexed canvas the art code draws on. Limb and Ellipse only describe a signed
 * distance and leave filling, shading and seams to FillShape, while Rect, Line and Blit write
 * plain colours through Set, which drops pixels outside the image. FillShape also records which
 * part owns each pixel. Outline works on whatever has been drawn so far, so it usually comes after
 * the shapes, and ToRgba turns the indices into colours at the end.
 */
#include "tools/artgen/Image.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// The light comes from the top left.
constexpr float LIGHT_X = -0.7071f, LIGHT_Y = -0.7071f;

// Clamping t gives the segment round ends: from (0, 0) to (10, 0), the point (13, 4) has t = 1.3,
// clamped to 1, and lies 5 away. A segment of zero length acts as a point.
float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    const float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

}  // namespace

float Noise(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly, so the result stays below 1. Changing any
    // constant above would change the art drawn from this noise.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

void Image::FillShape(const std::function<float(float, float)>& inside, float cx, float cy, float radius, const Ramp& ramp) {
    const std::uint16_t id = nextPart++;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const float d = inside(fx, fy);
            if (d > 0) continue;
            // About 1 at the rim facing the light, 0 at (cx, cy) and -1 on the far side. With
            // radius 10, a pixel 6 left of and 4 above the centre gives 0.71 and takes the
            // highlight.
            const float lit = ((fx - cx) * LIGHT_X + (fy - cy) * LIGHT_Y) / std::max(radius, 0.5f);
            std::uint8_t c = lit > 0.55f ? ramp.highlight : lit > 0.05f ? ramp.light : lit > -0.45f ? ramp.mid : ramp.dark;
            // A pixel on this part's rim that covers another part draws the seam between them.
            const size_t i = Index(x, y);
            // Set does not touch `part`, so drawing a shape over pixels that were only Set also
            // gives a seam.
            if (d > -1.0f && px[i] != 0 && part[i] != id) c = ramp.dark;
            px[i] = c;
            part[i] = id;
        }
}

void Image::Limb(float x0, float y0, float x1, float y1, float thickness, const Ramp& ramp) {
    const float r = thickness / 2;
    // Shade across the limb: the centre line is the reference, so the lit edge is the top-left one.
    const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    FillShape([=](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) - r; }, mx, my, r + 0.5f, ramp);
}

void Image::Ellipse(float cx, float cy, float rx, float ry, const Ramp& ramp) {
    FillShape(
        [=](float x, float y) {
            const float nx = (x - cx) / rx, ny = (y - cy) / ry;
            // Scaled back to approximate pixels, because the seam test in FillShape expects a rim
            // one pixel deep. Both radii must be above zero.
            return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
        },
        cx, cy, std::max(rx, ry), ramp);
}

void Image::Rect(int x, int y, int width, int height, std::uint8_t color) {
    for (int j = y; j < y + height; ++j)
        for (int i = x; i < x + width; ++i) Set(i, j, color);
}

void Image::Line(float x0, float y0, float x1, float y1, std::uint8_t color) {
    // One step per pixel of the longer axis, both ends included: (0, 0) to (6, 3) takes 7. A
    // single point takes 1, which the test below keeps from dividing by zero.
    const int steps = static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))) + 1;
    for (int s = 0; s < steps; ++s) {
        const float t = steps == 1 ? 0 : static_cast<float>(s) / static_cast<float>(steps - 1);
        Set(static_cast<int>(std::floor(x0 + (x1 - x0) * t)), static_cast<int>(std::floor(y0 + (y1 - y0) * t)), color);
    }
}

void Image::Outline(std::uint8_t color) {
    // Neighbours are read from the untouched px while the result goes into a copy; written in
    // place, the outline would spread across the image. Each call therefore adds one pixel.
    std::vector<std::uint8_t> out = px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!At(x, y) && (At(x - 1, y) || At(x + 1, y) || At(x, y - 1) || At(x, y + 1))) out[Index(x, y)] = color;
    px = std::move(out);
}

void Image::Blit(const Image& other, int x, int y) {
    for (int j = 0; j < other.h; ++j)
        for (int i = 0; i < other.w; ++i)
            if (std::uint8_t c = other.At(i, j)) Set(x + i, y + j, c);
}

Image Image::FlippedX() const {
    // The part numbers are not carried over, so a shape filled later treats the whole picture as
    // another part.
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.Set(w - 1 - x, y, At(x, y));
    return out;
}

Image Image::RotatedClockwise() const {
    Image out(h, w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.Set(h - 1 - y, x, At(x, y));
    return out;
}

std::vector<std::uint8_t> Image::ToRgba(const Palette& palette) const {
    std::vector<std::uint8_t> out;
    out.reserve(px.size() * 4);
    for (std::uint8_t c : px) {
        const Rgba& k = palette.Color(c);
        out.insert(out.end(), {k.r, k.g, k.b, k.a});
    }
    return out;
}

}  // namespace artgen
