// What a behaviour learns about a solid contact in OnCollisionEnter2D / OnCollisionExit2D: the
// other collider and body, ours, where they touch and how fast they met.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

struct Collision2D {
    /// The other collider, and the body it is attached to (empty for a collider on a static body).
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;
    /// Our collider and body.
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> otherRigidbody;
    /// The touching points at the step the contact began (empty on exit); normals point into ours.
    std::vector<ContactPoint2D> contacts;
    /// The other body's velocity minus ours when the contact began.
    Vector2 relativeVelocity;

    /// The other collider's object (null once it is destroyed).
    GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
