/*
 * Holds what the collider kinds share: registration with the physics world, shape keys, and
 * queries about the collider itself. Enabling and disabling add it to and remove it from the
 * world. The key helpers combine the common settings with a subclass's own numbers or points.
 * Bounds are computed straight from BuildShapes and the transform, while IsInWorld and Cast sync
 * the world first and then read the collider's record.
 */
#include "engine/physics/Collider2D.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
    t.Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("density", &Collider2D::density)
        .Field("friction", &Collider2D::friction)
        .Field("bounciness", &Collider2D::bounciness);
}

// Physics2D::Of throws std::logic_error when the engine has no Physics2D module, so enabling a
// collider needs one.
void Collider2D::OnEnable() { Physics2D::Of(*this).world().AddCollider(*this); }
void Collider2D::OnDisable() { Physics2D::Of(*this).world().RemoveCollider(*this); }

std::size_t Collider2D::KeyWith(std::array<float, 3> numbers, int count) const {
    const KeyInputs now{offset, isTrigger ? 1.0f : 0.0f, density, friction, bounciness, numbers, count};
    // The comparison is bitwise and covers every input, so a new setting must join both KeyInputs
    // and the hashing below. Going from 0 to -0 misses the memo but yields the same key, because
    // HashInto folds both zeros together.
    if (keyKnown && std::memcmp(&now, &keySeen, sizeof now) == 0) return keyMemo;
    keySeen = now;
    keyKnown = true;
    std::size_t key = 0;
    HashInto(key, offset);
    HashInto(key, isTrigger ? 1.0f : 0.0f);
    HashInto(key, density);
    HashInto(key, friction);
    HashInto(key, bounciness);
    for (int i = 0; i < count; ++i) HashInto(key, numbers[static_cast<size_t>(i)]);
    keyMemo = key;
    return key;
}

void Collider2D::BuildPointShape(ColliderShape::Kind kind, const std::vector<Vector2>& points, std::vector<ColliderShape>& out) const {
    ColliderShape shape{kind, {}, 0};
    shape.points.reserve(points.size());
    for (Vector2 p : points) shape.points.push_back(p + offset);
    out.push_back(std::move(shape));
}

std::size_t Collider2D::PointShapeKey(const std::vector<Vector2>& points) const {
    std::size_t key = BaseKey();
    HashInto(key, static_cast<float>(points.size()));
    for (Vector2 p : points) HashInto(key, p);
    return key;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The search starts at the collider's own object, and a disabled body does not end it: a
    // parent further up can still be chosen.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider2D::bounds() const {
    std::vector<ColliderShape> shapes;
    BuildShapes(shapes);
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    // A circle of radius 0.5 under scale {2, -3} counts as radius 1.5; fabs keeps mirrored objects
    // from giving a negative radius.
    const float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    auto grow = [&](Vector2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    for (const ColliderShape& s : shapes) {
        const float r = s.kind == ColliderShape::Kind::CIRCLE ? s.radius * radiusScale : 0;
        for (Vector2 p : s.points) grow(t.TransformPoint(Vector3(p)), r);
    }
    // No point was visited, so the limits are still infinite and inverted; the object's position
    // stands in for them.
    if (lo.x > hi.x) {
        const Vector3 p = t.position();
        return {Vector3(p.x, p.y), Vector3()};
    }
    return Bounds::FromMinMax(lo, hi);
}

bool Collider2D::IsInWorld() const {
    if (!record_) return false;
    Physics2D::Of(*this).world().Sync();
    // The record is tested again so that the answer rests on the state Sync leaves. The first
    // fixture's body speaks for the whole collider.
    if (!record_ || !record_->built || record_->fixtures.empty()) return false;
    return record_->fixtures.front()->GetBody()->IsEnabled();
}

int Collider2D::Cast(Vector2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results, float distance) const {
    auto& world = Physics2D::Of(*this).world();
    world.Sync();
    if (!record_ || !record_->built) return 0;
    physics_detail::ColliderRecord* self = record_;
    return world.CastColliders(std::span<physics_detail::ColliderRecord* const>(&self, 1), record_->attached, direction, filter,
                               results, distance);
}

}  // namespace engine
