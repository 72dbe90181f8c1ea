// OverviewImage: a plain RGBA picture in memory with the few drawing steps the level overview
// needs: pasting, scaling down by averaging, marker shapes with a dark rim and the engine's
// 3×5 font for the legend.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/common/LevelMarkers.h"

namespace app {

struct Rgb {
    std::uint8_t r, g, b;
};

class OverviewImage {
public:
    OverviewImage() = default;
    OverviewImage(int width, int height, Rgb fill);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Rows top to bottom, four bytes a pixel, every alpha opaque.
    const std::vector<std::uint8_t>& rgba() const { return pixels; }
    Rgb At(int x, int y) const;

    /// Sets one pixel; outside the picture nothing happens.
    void Set(int x, int y, Rgb colour);
    /// Mixes `colour` over one pixel by `alpha` (0..1).
    void Blend(int x, int y, Rgb colour, float alpha);
    void FillRect(int x, int y, int w, int h, Rgb colour, float alpha = 1);
    /// Copies `w`×`h` RGBA pixels (rows top to bottom) with their top-left corner at (x, y), clipped.
    void Paste(const std::vector<std::uint8_t>& rgba, int w, int h, int x, int y);
    /// This picture scaled to `w`×`h` (not larger), each pixel the average of the ones it covers.
    OverviewImage ScaledDown(int w, int h) const;

    /// A marker of `size` pixels across centred on (x, y): its shape and colour with a dark rim.
    void DrawMarker(int x, int y, int size, const MarkerStyle& style);
    /// The outline of a box, two pixels wide with a dark rim, for areas.
    void DrawBox(int x0, int y0, int x1, int y1, Rgb colour);
    /// `text` in the 3×5 font, `scale` pixels a font pixel, its top-left corner at (x, y).
    void DrawText(int x, int y, std::string_view text, int scale, Rgb colour);
    /// Width in pixels of `text` drawn at `scale`.
    static int TextWidth(std::string_view text, int scale);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace app
