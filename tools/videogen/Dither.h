// Dither: the 4x4 ordered threshold the scenery blends two palette colours with, so gradients need
// no colours beyond the palette's.
#pragma once

namespace videogen {

/// A threshold in (0, 1) for pixel (x, y), repeating every 4 pixels both ways.
inline float Bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (static_cast<float>(m[y & 3][x & 3]) + 0.5f) / 16.0f;
}

}  // namespace videogen
