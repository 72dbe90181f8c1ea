/*
 * Hands the point list to the shared point-shape helpers, with the loop flag choosing between an
 * open and a closed outline.
 */
#include "engine/physics/ChainCollider2D.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void ChainCollider2D::Describe(TypeBuilder<ChainCollider2D>& t) { t.Field("points", &ChainCollider2D::points).Field("loop", &ChainCollider2D::loop); }

void ChainCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    BuildPointShape(loop ? ColliderShape::Kind::LOOP : ColliderShape::Kind::CHAIN, points, out);
}

std::size_t ChainCollider2D::ShapeKey() const {
    std::size_t key = PointShapeKey(points);
    // Opening or closing the chain leaves the points alone, so the flag must change the key
    // itself.
    HashInto(key, loop ? 1.0f : 0.0f);
    return key;
}

}  // namespace engine
