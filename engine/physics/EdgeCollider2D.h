// EdgeCollider2D: an open polyline through `points` that blocks from both sides (thin ledges,
// slopes drawn as lines).
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};

    static void Describe(TypeBuilder<EdgeCollider2D>& t);

    void BuildShapes(std::vector<ColliderShape>& out) const override;
    std::size_t ShapeKey() const override;
};

}  // namespace engine
