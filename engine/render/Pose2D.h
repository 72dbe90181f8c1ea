// Pose2D: how a transform looks from the 2D camera: position, turn in the picture plane and a
// signed scale (a half turn about the y axis shows as a horizontal mirror).
#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

struct Pose2D {
    Vector3 position;
    /// Counter-clockwise degrees.
    float degrees = 0;
    Vector2 scale{1, 1};

    static Pose2D Of(const Transform& t) {
        Pose2D p;
        p.position = t.position();
        const Quaternion r = t.rotation();
        const Vector3 s = t.lossyScale();
        const Vector3 ex = r * Vector3(1, 0, 0), ey = r * Vector3(0, 1, 0);
        float sx = s.x, sy = s.y;
        Vector2 axis{ex.x, ex.y};
        if (ex.x * ey.y - ex.y * ey.x < 0) {  // the plane is seen from behind: a mirror
            sx = -sx;
            axis = -axis;
        }
        p.degrees = (std::fabs(axis.x) < 1e-6f && std::fabs(axis.y) < 1e-6f) ? 0 : std::atan2(axis.y, axis.x) * Mathf::Rad2Deg;
        p.scale = {sx, sy};
        return p;
    }
};

}  // namespace engine
