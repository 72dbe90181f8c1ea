// Collider2D: the base of every 2D collider. A collider describes its shapes in its object's own
// space; the physics world turns them into fixtures on the nearest enabled parent Rigidbody2D, or
// on a static body of its own when there is none. Trigger colliders report overlaps, not contacts.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody2D;
namespace physics_detail {
struct ColliderRecord;
class PhysicsWorld;
}  // namespace physics_detail

/// One convex piece or outline of a collider, in the collider object's local space.
struct ColliderShape {
    enum class Kind {
        CIRCLE,   // points[0] is the centre
        POLYGON,  // a simple polygon (split into convex pieces when needed)
        EDGES,    // an open polyline, solid from both sides
        CHAIN,    // an open one-sided chain: solid on the right of the direction of travel
        LOOP,     // a closed one-sided chain; counter-clockwise around a solid region
    };
    Kind kind = Kind::POLYGON;
    std::vector<Vector2> points;
    float radius = 0;
};

class Collider2D : public Component {
public:
    /// Shift of the shapes from the object's origin, in local units.
    Vector2 offset;
    /// A trigger reports overlaps (OnTrigger*) and never blocks.
    bool isTrigger = false;
    float density = 1.0f;
    float friction = 0.4f;
    float bounciness = 0.0f;

    static void Describe(TypeBuilder<Collider2D>& t);

    void OnEnable() override;
    void OnDisable() override;

    /// The body this collider moves with: the nearest enabled Rigidbody2D on its object or a parent; null when static.
    Rigidbody2D* attachedRigidbody() const;
    /// World-space box around the collider's shapes.
    Bounds bounds() const;
    /// Sweeps this collider along `direction` up to `distance`; fills `results` with the nearest hits and returns their count.
    int Cast(Vector2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results,
             float distance = std::numeric_limits<float>::infinity()) const;
    /// Whether the collider currently has shapes in the physics world (enabled, active, body simulated).
    bool IsInWorld() const;

    /// The shapes of this collider in its object's local space (offset applied, scale not).
    virtual void BuildShapes(std::vector<ColliderShape>& out) const = 0;
    /// Changes whenever the shapes would change; the world rebuilds fixtures when it does.
    virtual std::size_t ShapeKey() const = 0;

    /// Folds a value into a shape key. Runs for every collider at every step, so it mixes the bits
    /// cheaply instead of hashing bytes.
    static void HashInto(std::size_t& key, float value) {
        const std::uint64_t bits = std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value);
        key = (key ^ bits) * 0x100000001b3ull;
        key ^= key >> 29;
    }
    static void HashInto(std::size_t& key, Vector2 value) { HashInto(key, value.x); HashInto(key, value.y); }

protected:
    std::size_t BaseKey() const { return KeyWith({}, 0); }
    /// The common settings' key with the first `count` of `numbers` folded in (a box's size, a
    /// circle's radius): the key of a shape described by a few numbers.
    std::size_t KeyWith(std::array<float, 3> numbers, int count) const;
    /// The one shape of a collider made of a point list (polygon, edges, chain): the points shifted by the offset.
    void BuildPointShape(ColliderShape::Kind kind, const std::vector<Vector2>& points, std::vector<ColliderShape>& out) const;
    /// The shape key of such a collider: the common settings and every point.
    std::size_t PointShapeKey(const std::vector<Vector2>& points) const;

private:
    friend class physics_detail::PhysicsWorld;
    physics_detail::ColliderRecord* record_ = nullptr;  // set while registered with the world
    // KeyWith as last worked out and what it came from: the world asks before every query, and
    // comparing a few numbers costs less than hashing them again.
    struct KeyInputs {
        Vector2 offset;
        float isTrigger, density, friction, bounciness;
        std::array<float, 3> numbers;
        int count;
    };
    mutable KeyInputs keySeen{};
    mutable std::size_t keyMemo = 0;
    mutable bool keyKnown = false;
};

}  // namespace engine
