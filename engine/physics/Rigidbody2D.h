// Rigidbody2D: puts its object under the physics world. Dynamic bodies fall and collide, kinematic
// bodies move only by their velocity, static bodies never move. Colliders on the object and its
// children (down to the next body) move with it. A body that is not simulated, with its colliders,
// is out of the world: nothing touches it and no query finds it.
#pragma once

#include <limits>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace physics_detail {
struct BodyRecord;
class PhysicsWorld;
}  // namespace physics_detail

class Rigidbody2D : public Component {
public:
    static void Describe(TypeBuilder<Rigidbody2D>& t);

    void OnEnable() override;
    void OnDisable() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::KINEMATIC; }
    /// True makes the body kinematic, false dynamic.
    void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::KINEMATIC : RigidbodyType2D::DYNAMIC); }

    bool simulated() const { return simulated_; }
    /// Takes the body and its colliders out of the world (false) or puts them back (true).
    void SetSimulated(bool value);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Drawn between its last two physics steps, so it moves smoothly at any frame rate; gameplay reads
    /// the true pose outside the drawing part of the frame.
    bool interpolate = false;

    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool value);
    /// Mass in kilograms; with useAutoMass the colliders' density decides it instead.
    float mass() const;
    void SetMass(float mass);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);

    /// World position of the body (its object's origin).
    Vector2 position() const;
    /// Teleports the body and its object.
    void SetPosition(Vector2 position);
    /// Rotation in degrees, counter-clockwise.
    float rotation() const;
    void SetRotation(float degrees);
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Moves the body to `position` during the next step, sweeping through what lies between (for kinematic movers).
    void MovePosition(Vector2 position);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::FORCE);
    bool IsAwake() const;
    void WakeUp();

    /// Sweeps every collider of the body along `direction`; fills `results` with the nearest hits and returns their count.
    int Cast(Vector2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results,
             float distance = std::numeric_limits<float>::infinity()) const;

private:
    friend class physics_detail::PhysicsWorld;

    RigidbodyType2D bodyType_ = RigidbodyType2D::DYNAMIC;
    bool simulated_ = true;
    float gravityScale_ = 1.0f;
    bool fixedRotation_ = false;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    // Kept while the body is out of the world, handed to it when it comes back.
    Vector2 velocity_;
    float angularVelocity_ = 0;
    physics_detail::BodyRecord* record_ = nullptr;  // set while registered with the world
};

}  // namespace engine
