// BoxCollider2D: a rectangle of `size` centred on the collider's offset, turning with its object.
// The usual shape for crates, doors and the bodies of characters.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    static void Describe(TypeBuilder<BoxCollider2D>& t);

    void BuildShapes(std::vector<ColliderShape>& out) const override;
    std::size_t ShapeKey() const override;
};

}  // namespace engine
