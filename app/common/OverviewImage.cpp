/*
 * Rasterises pixels, rectangles, markers, boxes and text into one row-major buffer of four bytes a
 * pixel. After construction Set is what writes the buffer, and it drops coordinates outside the
 * picture, so shapes may hang over an edge. Box edges and glyph dots go through FillRect and Blend
 * to reach it; Paste, DrawMarker and ScaledDown call it directly. The constructor writes alpha 255
 * and Set leaves that byte alone, which keeps the picture opaque whatever is drawn.
 */
#include "app/common/OverviewImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/BitmapFont.h"

namespace app {

namespace {

constexpr Rgb kRim{16, 16, 24};

// Whether the point (dx, dy) from a marker's centre lies inside its shape of radius r.
bool Inside(MarkerShape shape, float dx, float dy, float r) {
    switch (shape) {
        case MarkerShape::SQUARE:
        case MarkerShape::OUTLINE_BOX: return std::fabs(dx) <= r && std::fabs(dy) <= r;
        case MarkerShape::DIAMOND: return std::fabs(dx) + std::fabs(dy) <= r * 1.25f;
        case MarkerShape::CIRCLE: return dx * dx + dy * dy <= r * r;
        case MarkerShape::TRIANGLE: {
            // Point up: the base on the bottom edge, the tip on the top.
            if (dy < -r || dy > r) return false;
            // Half the width at this height: nothing at the tip (dy = -r), 0.575 r at the centre
            // and 1.15 r at the base (dy = r).
            const float half = r * (dy + r) / (2 * r) * 1.15f;
            return std::fabs(dx) <= half;
        }
    }
    return false;
}

}  // namespace

// The buffer is sized from the clamped members, not the arguments, so a negative side gives an
// empty picture. That relies on width_ and height_ being declared before pixels.
OverviewImage::OverviewImage(int width, int height, Rgb fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels(static_cast<size_t>(width_) * height_ * 4) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = 255;
    }
}

// Outside the picture this reads as black, which a caller cannot tell from a black pixel. Inside,
// a picture 10 wide keeps (3, 2) at byte (2 * 10 + 3) * 4 = 92.
Rgb OverviewImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0};
    const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2]};
}

void OverviewImage::Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

// Rounds each channel to the nearest step: 100 under 200 at alpha 0.25 gives 75 + 50 = 125.
// Outside the picture At supplies black and Set then discards the mix.
void OverviewImage::Blend(int x, int y, Rgb c, float alpha) {
    if (alpha >= 1) return Set(x, y, c);
    const Rgb under = At(x, y);
    auto mix = [alpha](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) * (1 - alpha) + static_cast<float>(b) * alpha));
    };
    Set(x, y, {mix(under.r, c.r), mix(under.g, c.g), mix(under.b, c.b)});
}

void OverviewImage::FillRect(int x, int y, int w, int h, Rgb c, float alpha) {
    // Clipping the bounds first keeps a large rectangle from looping over unseen pixels: x = -3
    // with w = 5 visits columns 0 and 1 only. A zero or negative size draws nothing.
    for (int row = std::max(y, 0); row < std::min(y + h, height_); ++row)
        for (int column = std::max(x, 0); column < std::min(x + w, width_); ++column) Blend(column, row, c, alpha);
}

// A buffer too short for w × h pixels is ignored whole, before anything is read from it. The
// source alpha is not used: a transparent pixel replaces what lies under it with its own colour.
void OverviewImage::Paste(const std::vector<std::uint8_t>& rgba, int w, int h, int x, int y) {
    if (rgba.size() < static_cast<size_t>(w) * h * 4) return;
    for (int row = 0; row < h; ++row) {
        const int to = y + row;
        if (to < 0 || to >= height_) continue;
        for (int column = 0; column < w; ++column) {
            const std::uint8_t* p = &rgba[(static_cast<size_t>(row) * w + column) * 4];
            Set(x + column, to, {p[0], p[1], p[2]});
        }
    }
}

OverviewImage OverviewImage::ScaledDown(int w, int h) const {
    // The target is held between one pixel and the source size, so an empty source yields a black
    // 1×1 picture.
    w = std::clamp(w, 1, std::max(width_, 1));
    h = std::clamp(h, 1, std::max(height_, 1));
    OverviewImage out(w, h, {0, 0, 0});
    if (width_ == 0 || height_ == 0) return out;
    // Each target pixel averages the source pixels whose centres fall in its footprint.
    const double fx = static_cast<double>(width_) / w, fy = static_cast<double>(height_) / h;
    for (int y = 0; y < h; ++y) {
        // Neighbouring footprints share their floored edge, so no source row is skipped or counted
        // twice: 10 rows into 4 gives 0-1, 2-4, 5-6 and 7-9. The y0 + 1 keeps at least one row in
        // each.
        const int y0 = static_cast<int>(std::floor(y * fy)), y1 = std::max(y0 + 1, static_cast<int>(std::floor((y + 1) * fy)));
        for (int x = 0; x < w; ++x) {
            const int x0 = static_cast<int>(std::floor(x * fx)), x1 = std::max(x0 + 1, static_cast<int>(std::floor((x + 1) * fx)));
            unsigned sum[3] = {0, 0, 0}, count = 0;
            for (int sy = y0; sy < std::min(y1, height_); ++sy)
                for (int sx = x0; sx < std::min(x1, width_); ++sx) {
                    const Rgb c = At(sx, sy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                    ++count;
                }
            if (count == 0) continue;
            // Adding half the count before dividing rounds to nearest instead of down: a sum of 10
            // over 4 pixels gives 3, not 2.
            out.Set(x, y, {static_cast<std::uint8_t>((sum[0] + count / 2) / count), static_cast<std::uint8_t>((sum[1] + count / 2) / count),
                           static_cast<std::uint8_t>((sum[2] + count / 2) / count)});
        }
    }
    return out;
}

void OverviewImage::DrawMarker(int x, int y, int size, const MarkerStyle& style) {
    const float r = static_cast<float>(size) / 2;
    const Rgb fill{style.r, style.g, style.b};
    const int reach = size / 2 + 2;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
            // The same shape is tested at two radii, and what only the larger one holds becomes
            // the rim. For a circle of size 10, r is 5: a pixel 4 to the right is filled, one 5 to
            // the right is rim.
            if (Inside(style.shape, fx, fy, r - 1)) Set(x + dx, y + dy, fill);
            else if (Inside(style.shape, fx, fy, r + 0.5f)) Set(x + dx, y + dy, kRim);
        }
}

void OverviewImage::DrawBox(int x0, int y0, int x1, int y1, Rgb colour) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    // Draws a one-pixel ring `inset` pixels in from the box; x1 and y1 lie just past the last
    // pixel. A ring with no room left is skipped: a box 6 wide has rings of 6, 4 and 2, and no
    // inner rim.
    auto frame = [&](int inset, Rgb c) {
        const int a = x0 + inset, b = y0 + inset, w = x1 - x0 - 2 * inset, h = y1 - y0 - 2 * inset;
        if (w <= 0 || h <= 0) return;
        FillRect(a, b, w, 1, c);
        FillRect(a, b + h - 1, w, 1, c);
        FillRect(a, b, 1, h, c);
        FillRect(a + w - 1, b, 1, h, c);
    };
    frame(0, kRim);
    frame(1, colour);
    frame(2, colour);
    frame(3, kRim);
}

void OverviewImage::DrawText(int x, int y, std::string_view text, int scale, Rgb colour) {
    int left = x;
    for (char c : text) {
        if (c == '\n') {
            x = left;
            y += engine::BitmapFont::LINE_HEIGHT * scale;
            continue;
        }
        // A space draws nothing but still advances the pen below.
        if (c != ' ') {
            // The glyph is one string, row after row, with '#' for a lit dot; each dot becomes a
            // scale × scale square.
            const std::string_view rows = engine::BitmapFont::GlyphRows(c);
            for (int gy = 0; gy < engine::BitmapFont::GLYPH_HEIGHT; ++gy)
                for (int gx = 0; gx < engine::BitmapFont::GLYPH_WIDTH; ++gx)
                    if (rows[static_cast<size_t>(gy * engine::BitmapFont::GLYPH_WIDTH + gx)] == '#')
                        FillRect(x + gx * scale, y + gy * scale, scale, scale, colour);
        }
        x += engine::BitmapFont::ADVANCE * scale;
    }
}

int OverviewImage::TextWidth(std::string_view text, int scale) {
    return static_cast<int>(engine::BitmapFont::Measure(text).x) * scale;
}

}  // namespace app
