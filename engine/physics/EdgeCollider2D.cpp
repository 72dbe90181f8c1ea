/*
 * Passes its points to the shared point-shape helpers as a two-sided open line; the key covers
 * those points and the common settings.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void EdgeCollider2D::Describe(TypeBuilder<EdgeCollider2D>& t) { t.Field("points", &EdgeCollider2D::points); }

void EdgeCollider2D::BuildShapes(std::vector<ColliderShape>& out) const { BuildPointShape(ColliderShape::Kind::EDGES, points, out); }

std::size_t EdgeCollider2D::ShapeKey() const { return PointShapeKey(points); }

}  // namespace engine
