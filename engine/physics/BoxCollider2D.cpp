/*
 * Turns the size into one four-cornered polygon around the offset and a key that changes with it.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/DataLimits.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) { t.Field("size", &BoxCollider2D::size, 0, limits::WORLD_SIZE); }

void BoxCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    const Vector2 h{size.x * 0.5f, size.y * 0.5f};
    // Corners run counter-clockwise with y up: size {2, 1} at offset zero starts at {-1, -0.5},
    // then {1, -0.5}.
    out.push_back({ColliderShape::Kind::POLYGON,
                   {offset + Vector2{-h.x, -h.y}, offset + Vector2{h.x, -h.y}, offset + Vector2{h.x, h.y}, offset + Vector2{-h.x, h.y}},
                   0});
}

std::size_t BoxCollider2D::ShapeKey() const {
    return KeyWith({size.x, size.y, 0}, 2);
}

}  // namespace engine
