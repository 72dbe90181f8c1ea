#include "engine/physics/ChainCollider2D.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void ChainCollider2D::Describe(TypeBuilder<ChainCollider2D>& t) { t.Field("points", &ChainCollider2D::points).Field("loop", &ChainCollider2D::loop); }

void ChainCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    ColliderShape shape{(loop ? ColliderShape::Kind::LOOP : ColliderShape::Kind::CHAIN), {}, 0};
    shape.points.reserve(points.size());
    for (Vector2 p : points) shape.points.push_back(p + offset);
    out.push_back(std::move(shape));
}

std::size_t ChainCollider2D::ShapeKey() const {
    std::size_t key = BaseKey();
    HashInto(key, static_cast<float>(points.size()));
    for (Vector2 p : points) HashInto(key, p);
    HashInto(key, loop ? 1.0f : 0.0f);
    return key;
}

}  // namespace engine
