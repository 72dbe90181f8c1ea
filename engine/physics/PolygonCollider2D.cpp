/*
 * Hands the same point list to the shape helper and the key helper, so neither works from an older
 * copy of it.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) { t.Field("points", &PolygonCollider2D::points); }

void PolygonCollider2D::BuildShapes(std::vector<ColliderShape>& out) const { BuildPointShape(ColliderShape::Kind::POLYGON, points, out); }

std::size_t PolygonCollider2D::ShapeKey() const { return PointShapeKey(points); }

}  // namespace engine
