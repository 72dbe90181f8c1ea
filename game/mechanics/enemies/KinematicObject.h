// KinematicObject: a body that moves itself. Every physics step it casts its colliders along its
// own velocity (gravity included) and stops a shell short of what it meets: ground (which it then
// slides along), ceilings and walls. Derived classes choose the horizontal velocity each frame.
#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Rigidbody2D;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Platformer::Mechanics {

class KinematicObject : public engine::Behaviour {
public:
    /// A contact whose normal has y above this is ground.
    float minGroundNormalY = 0.65f;
    /// Off the ground, a contact whose normal has y at or below this is a ceiling.
    float maxCeilingNormalY = -0.65f;
    /// Gravity multiplier while falling (rising always feels plain gravity).
    float gravityModifier = 1;
    engine::Vector2 velocity;
    /// Only x is used; zeroed every frame before ComputeVelocity sets it.
    engine::Vector2 targetVelocity;
    /// The last ground met while moving vertically; (0, 0) until then, so the body cannot move sideways before.
    engine::Vector2 groundNormal;
    engine::Ref<engine::Rigidbody2D> body;
    engine::ContactFilter2D contactFilter;
    /// Reused by every cast: movement allocates nothing per step.
    std::array<engine::RaycastHit2D, 16> hitBuffer{};

    /// Moves shorter than this are applied without a cast.
    static constexpr float minMoveDistance = 0.001f;
    /// The gap kept to surfaces.
    static constexpr float shellRadius = 0.01f;

    static void Describe(engine::TypeBuilder<KinematicObject>& t);

    /// A ground contact was found in the current physics step.
    bool IsGrounded() const { return isGrounded; }
    void Bounce(float value) { velocity.y = value; }
    void Bounce(engine::Vector2 dir) { velocity = dir; }
    /// Puts the body at (x, y) of `position` at rest.
    void Teleport(engine::Vector3 position);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    /// Called every frame right after targetVelocity is zeroed.
    virtual void ComputeVelocity() {}
    void FixedUpdate() override;

private:
    void PerformMovement(engine::Vector2 move, bool yMovement);

    bool isGrounded = false;
};

}  // namespace Platformer::Mechanics
