/*
 * Describes one circle by its centre and radius, both unscaled; the key folds in just the radius
 * on top of the common settings.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/DataLimits.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) { t.Field("radius", &CircleCollider2D::radius, 0, limits::WORLD_SIZE); }

void CircleCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    out.push_back({ColliderShape::Kind::CIRCLE, {offset}, radius});
}

std::size_t CircleCollider2D::ShapeKey() const {
    return KeyWith({radius, 0, 0}, 1);
}

}  // namespace engine
