// Bounds: an axis-aligned box in world units, as a centre and half-sizes (extents). Sprites and
// colliders report their bounds this way; gameplay reads its centre, size and edges.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    /// True when `point` lies inside or on the box (x and y only; 2D ignores depth).
    constexpr bool Contains(Vector2 point) const {
        return point.x >= center.x - extents.x && point.x <= center.x + extents.x && point.y >= center.y - extents.y &&
               point.y <= center.y + extents.y;
    }
    /// True when the two boxes overlap in x and y.
    constexpr bool Intersects(const Bounds& o) const {
        return center.x - extents.x <= o.center.x + o.extents.x && o.center.x - o.extents.x <= center.x + extents.x &&
               center.y - extents.y <= o.center.y + o.extents.y && o.center.y - o.extents.y <= center.y + extents.y;
    }
    constexpr bool Contains(Vector3 point) const { return Contains(Vector2(point.x, point.y)); }
    /// The box spanning two corners.
    static constexpr Bounds FromMinMax(Vector2 lo, Vector2 hi) {
        return Bounds(Vector3((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f), Vector3(hi.x - lo.x, hi.y - lo.y));
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
