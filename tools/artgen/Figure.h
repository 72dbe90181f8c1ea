// Geometry helpers for figures posed per frame: points, rotation, two-bone limbs and a polygon
// shape, so a pose is a handful of numbers and every part rasterises cleanly at any angle.
#pragma once

#include <cmath>
#include <vector>

#include "tools/artgen/Image.h"

namespace artgen {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    float Length() const { return std::hypot(x, y); }
};

constexpr float DEG = 3.14159265f / 180.0f;

/// The unit direction `degrees` clockwise from straight up (y points down, as in images).
inline Vec2 Heading(float degrees) { return {std::sin(degrees * DEG), -std::cos(degrees * DEG)}; }

/// `p` turned `degrees` clockwise about `centre`.
inline Vec2 Rotate(Vec2 p, Vec2 centre, float degrees) {
    const float c = std::cos(degrees * DEG), s = std::sin(degrees * DEG);
    const Vec2 d = p - centre;
    return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

/// The middle joint of a two-bone limb from `root` reaching for `target`; `forward` picks the
/// solution further along +x (knees), otherwise the one further back (elbows).
Vec2 Joint(Vec2 root, Vec2 target, float upper, float lower, bool forward);

/// Fills a convex or concave polygon, shaded like every other shape.
void FillPolygon(Image& image, const std::vector<Vec2>& points, const Ramp& ramp);

}  // namespace artgen
