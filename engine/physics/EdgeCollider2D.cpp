#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void EdgeCollider2D::Describe(TypeBuilder<EdgeCollider2D>& t) { t.Field("points", &EdgeCollider2D::points); }

void EdgeCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    ColliderShape shape{ColliderShape::Kind::EDGES, {}, 0};
    shape.points.reserve(points.size());
    for (Vector2 p : points) shape.points.push_back(p + offset);
    out.push_back(std::move(shape));
}

std::size_t EdgeCollider2D::ShapeKey() const {
    std::size_t key = BaseKey();
    HashInto(key, static_cast<float>(points.size()));
    for (Vector2 p : points) HashInto(key, p);
    return key;
}

}  // namespace engine
