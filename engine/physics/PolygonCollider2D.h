// PolygonCollider2D: a simple polygon (convex or not) through `points`, in local units.
// Concave or many-sided outlines are split into triangles by the physics world.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    static void Describe(TypeBuilder<PolygonCollider2D>& t);

    void BuildShapes(std::vector<ColliderShape>& out) const override;
    std::size_t ShapeKey() const override;
};

}  // namespace engine
