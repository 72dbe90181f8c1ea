#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) { t.Field("points", &PolygonCollider2D::points); }

void PolygonCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    ColliderShape shape{ColliderShape::Kind::POLYGON, {}, 0};
    shape.points.reserve(points.size());
    for (Vector2 p : points) shape.points.push_back(p + offset);
    out.push_back(std::move(shape));
}

std::size_t PolygonCollider2D::ShapeKey() const {
    std::size_t key = BaseKey();
    HashInto(key, static_cast<float>(points.size()));
    for (Vector2 p : points) HashInto(key, p);
    return key;
}

}  // namespace engine
