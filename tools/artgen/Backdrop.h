// Helpers the level backgrounds share: an ordered dither to blend two palette colours, and smooth
// noise that repeats over a layer's width, so every layer tiles sideways without a seam.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/Image.h"

namespace artgen {

/// A 4x4 ordered dither threshold in (0, 1); repeats every 4 pixels.
float Bayer(int x, int y);

/// Smooth noise in [0, 1) along x, through random values every `cell` pixels, repeating every
/// `period` pixels (a multiple of `cell`).
float WrappedNoise(float x, int period, int cell, std::uint32_t seed);

/// The same over a plane: smooth in both directions, repeating along x only.
float WrappedNoise2(float x, float y, int period, int cell, std::uint32_t seed);

/// Fills rows [y0, y1) with bands of `colors` top to bottom, dithered between neighbours.
void Gradient(Image& img, int y0, int y1, const std::vector<std::uint8_t>& colors, float bend = 1.0f);

/// Lights a flat silhouette from the top left: drawn pixels within `width` of clear space to their
/// upper left take `lit`, those with clear space to their lower right take `shade` (0 keeps them).
void LightEdges(Image& img, std::uint8_t lit, std::uint8_t shade, int width, bool wrap);

/// Folds a wide drawing into `width` columns (x - offset, modulo width): a shape drawn across one
/// end comes back in at the other, so the strip repeats seamlessly.
Image Wrapped(const Image& wide, int width, int offset);

}  // namespace artgen
