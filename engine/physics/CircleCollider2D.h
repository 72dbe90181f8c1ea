// CircleCollider2D: a circle of `radius` around the collider's offset; under a non-uniform scale
// the larger axis decides the radius, so the circle stays round.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    static void Describe(TypeBuilder<CircleCollider2D>& t);

    void BuildShapes(std::vector<ColliderShape>& out) const override;
    std::size_t ShapeKey() const override;
};

}  // namespace engine
