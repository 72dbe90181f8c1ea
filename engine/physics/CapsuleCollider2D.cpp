/*
 * Splits the size into a straight middle and two round ends, or a lone circle when no straight
 * part is left.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include "engine/core/DataLimits.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void CapsuleCollider2D::Describe(TypeBuilder<CapsuleCollider2D>& t) { t.Field("size", &CapsuleCollider2D::size, 0, limits::WORLD_SIZE).Field("direction", &CapsuleCollider2D::direction); }

void CapsuleCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    const bool vertical = direction == Direction::VERTICAL;
    const float across = vertical ? size.x : size.y;
    const float along = vertical ? size.y : size.x;
    const float radius = across * 0.5f;
    const float straight = along - across;  // length of the flat sides between the round ends
    // A size no longer than it is wide has no flat sides, so one circle of half the width replaces
    // the three shapes; a zero-length rectangle is never built.
    if (straight <= 0) {
        out.push_back({ColliderShape::Kind::CIRCLE, {offset}, radius});
        return;
    }
    const Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
    const Vector2 side = vertical ? Vector2{1, 0} : Vector2{0, 1};
    // The default {0.5, 1} standing gives radius 0.25 and straight 0.5, so the circle centres lie
    // 0.25 above and below the offset and the ends reach 0.5.
    const Vector2 a = axis * (straight * 0.5f), s = side * radius;
    out.push_back({ColliderShape::Kind::POLYGON, {offset - a - s, offset - a + s, offset + a + s, offset + a - s}, 0});
    out.push_back({ColliderShape::Kind::CIRCLE, {offset - a}, radius});
    out.push_back({ColliderShape::Kind::CIRCLE, {offset + a}, radius});
}

std::size_t CapsuleCollider2D::ShapeKey() const {
    return KeyWith({size.x, size.y, static_cast<float>(direction)}, 3);
}

}  // namespace engine
