// ChainCollider2D: a one-sided chain through `points`, open or closed (`loop`). Its segments join
// smoothly, so bodies slide along it without catching on the joints. The solid side is on the
// right of the direction of travel: a closed loop goes counter-clockwise around its solid.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class ChainCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;
    bool loop = false;

    static void Describe(TypeBuilder<ChainCollider2D>& t);

    void BuildShapes(std::vector<ColliderShape>& out) const override;
    std::size_t ShapeKey() const override;
};

}  // namespace engine
