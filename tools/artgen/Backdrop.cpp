/*
 * Provides shared pixel patterns and image edits for palette-index images. Gradient mixes
 * neighbouring colours by comparing its blend with Bayer, and WrappedNoise2 blends two rows of
 * WrappedNoise. Sideways repeats come from taking cells or columns modulo the width, and index 0
 * counts as clear pixels.
 */
#include "tools/artgen/Backdrop.h"

#include <algorithm>
#include <cmath>

namespace artgen {

float Bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The half step keeps thresholds between 1/32 and 31/32, so a blend of 0 never passes and a
    // blend of 1 always does.
    return (static_cast<float>(m[y & 3][x & 3]) + 0.5f) / 16.0f;
}

float WrappedNoise(float x, int period, int cell, std::uint32_t seed) {
    const int cells = std::max(1, period / cell);
    const float u = x / static_cast<float>(cell);
    const int i = static_cast<int>(std::floor(u));
    const float f = u - static_cast<float>(i);
    const float s = f * f * (3 - 2 * f);
    // The second modulo brings negative cells back into range: with 4 cells, -1 becomes 3, and its
    // right neighbour is 0, which closes the loop.
    const int a = ((i % cells) + cells) % cells, b = (a + 1) % cells;
    return Noise(a, 0, seed) * (1 - s) + Noise(b, 0, seed) * s;
}

float WrappedNoise2(float x, float y, int period, int cell, std::uint32_t seed) {
    const float v = y / static_cast<float>(cell);
    const int j = static_cast<int>(std::floor(v));
    const float f = v - static_cast<float>(j);
    const float s = f * f * (3 - 2 * f);
    // Each row of cells has its own seed. One row's lower seed is the next row's upper seed, so
    // the noise stays continuous across the boundary.
    return WrappedNoise(x, period, cell, seed + static_cast<std::uint32_t>(j) * 7919u) * (1 - s) +
           WrappedNoise(x, period, cell, seed + static_cast<std::uint32_t>(j + 1) * 7919u) * s;
}

void Gradient(Image& img, int y0, int y1, const std::vector<std::uint8_t>& colors, float bend) {
    // Needs at least two colours; with fewer, the band index below would be negative.
    const int bands = static_cast<int>(colors.size()) - 1;
    for (int y = y0; y < y1; ++y) {
        const float t =
            std::pow(static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0 - 1)), bend) * static_cast<float>(bands);
        // The last row reaches t = bands: with three colours that is 2, held to band 1 with a
        // blend of 1, which gives the final colour.
        const int band = std::min(static_cast<int>(t), bands - 1);
        const float f = t - static_cast<float>(band);
        for (int x = 0; x < img.width(); ++x) img.Set(x, y, f > Bayer(x, y) ? colors[band + 1] : colors[band]);
    }
}

void LightEdges(Image& img, std::uint8_t lit, std::uint8_t shade, int width, bool wrap) {
    const Image before = img;
    const int w = img.width();
    auto clear = [&](int x, int y) {
        if (wrap) x = (x % w + w) % w;
        // Rows beyond the top and bottom never count as clear, nor do columns beyond the sides
        // unless wrapping, so art cut off by the border gets no edge there.
        return x >= 0 && x < w && y >= 0 && y < img.height() && before.At(x, y) == 0;
    };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < w; ++x) {
            if (before.At(x, y) == 0) continue;
            bool l = false, s = false;
            for (int d = 1; d <= width; ++d) {
                l = l || clear(x - d, y) || clear(x, y - d);
                s = s || clear(x + d, y) || clear(x, y + d);
            }
            // Light wins where both apply, so a one-pixel post is lit.
            if (l) img.Set(x, y, lit);
            else if (s && shade) img.Set(x, y, shade);
        }
}

// Clear pixels are skipped so folded parts don't erase each other; where drawn pixels meet, the
// larger x wins. With width 320 and offset 40, column 10 goes to 290.
Image Wrapped(const Image& wide, int width, int offset) {
    Image out(width, wide.height());
    for (int y = 0; y < wide.height(); ++y)
        for (int x = 0; x < wide.width(); ++x)
            if (std::uint8_t c = wide.At(x, y)) out.Set(((x - offset) % width + width) % width, y, c);
    return out;
}

}  // namespace artgen
