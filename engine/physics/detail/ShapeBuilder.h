// Private to engine/physics: turns collider shapes (engine vectors, collider-local) into Box2D
// fixtures in the space of the body they attach to, splitting concave polygons and rejecting
// degenerate input with a warning instead of tripping Box2D's asserts.
#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace engine::physics_detail {

/// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 operator*(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
};

/// Maps collider-local points into the frame of `body` (its origin and rotation, unscaled);
/// with no body, into the collider object's own unscaled frame. Built from local transforms
/// only, so it does not drift as the body moves.
Affine2 ShapeToBody(const Transform& collider, const Transform* body);

/// Creates the fixtures of one shape on `body`; `warn` explains a shape it had to skip.
void CreateFixtures(b2Body& body, const b2FixtureDef& def, const ColliderShape& shape, const Affine2& m,
                    std::vector<b2Fixture*>& out, const std::function<void(const std::string&)>& warn);

/// Splits a simple counter-clockwise polygon into triangles (ear clipping).
std::vector<std::array<Vector2, 3>> Triangulate(const std::vector<Vector2>& polygon);

}  // namespace engine::physics_detail
