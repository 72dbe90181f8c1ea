/*
 * Moves a body by casting ahead of it instead of letting the physics world push it. Each frame
 * Update refreshes targetVelocity, and each physics step FixedUpdate takes its x, adds gravity to
 * y and makes two passes through PerformMovement, sideways and then vertical. The vertical pass
 * stores the ground normal that steers the sideways pass of the next step.
 */
#include "game/mechanics/enemies/KinematicObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Platformer::Mechanics {

void KinematicObject::Describe(engine::TypeBuilder<KinematicObject>& t) {
    t.Field("minGroundNormalY", &KinematicObject::minGroundNormalY)
        .Field("maxCeilingNormalY", &KinematicObject::maxCeilingNormalY)
        .Field("gravityModifier", &KinematicObject::gravityModifier)
        .Field("velocity", &KinematicObject::velocity);
}

void KinematicObject::Teleport(engine::Vector3 position) {
    velocity = {};
    if (!body) return;
    body->SetPosition({position.x, position.y});
    body->SetVelocity({});
}

// The body is kinematic exactly while the behaviour is enabled: a disabled one (a dead enemy) is
// left to the physics world and drops.
void KinematicObject::OnEnable() {
    body = gameObject().GetComponent<engine::Rigidbody2D>();
    if (body) body->SetIsKinematic(true);
}

void KinematicObject::OnDisable() {
    if (body) body->SetIsKinematic(false);
}

void KinematicObject::Start() {
    // The layer mask is read once, so a later change of the object's layer does not reach the
    // casts.
    contactFilter.useTriggers = false;
    contactFilter.SetLayerMask(engine::Physics2D::Of(*this).GetLayerCollisionMask(gameObject().layer));
}

void KinematicObject::Update() {
    targetVelocity = {};
    ComputeVelocity();
}

void KinematicObject::FixedUpdate() {
    if (!body) return;
    const float dt = time().fixedDeltaTime;
    const float gravityY = engine::Physics2D::Of(*this).gravity().y;
    velocity.y += (velocity.y < 0 ? gravityModifier : 1.0f) * gravityY * dt;
    velocity.x = targetVelocity.x;
    // Cleared before both passes, since either one may find ground; a hit in the sideways pass
    // still counts during the vertical one.
    isGrounded = false;

    // Along the ground, so slopes are walked rather than bumped into.
    const float d = velocity.x * dt;
    // This is the ground normal turned a quarter: flat ground (0, 1) gives (d, 0), and a rise with
    // normal (-0.6, 0.8) gives (0.8d, 0.6d).
    PerformMovement({groundNormal.y * d, -groundNormal.x * d}, false);
    PerformMovement({0, velocity.y * dt}, true);
}

void KinematicObject::PerformMovement(engine::Vector2 move, bool yMovement) {
    float distance = move.magnitude();
    if (distance > minMoveDistance) {
        // The cast reaches one shell further than the move, so a surface that would end up inside
        // the gap is found too.
        const int count = body->Cast(move, contactFilter, hitBuffer, distance + shellRadius);
        for (int i = 0; i < count; ++i) {
            engine::Vector2 n = hitBuffer[i].normal;
            if (n.y > minGroundNormalY) {
                isGrounded = true;
                if (yMovement) {
                    groundNormal = n;
                    // With x dropped, landing on a slope changes only velocity.y and does not push
                    // the body sideways.
                    n.x = 0;
                }
            }
            if (isGrounded) {
                // The velocity loses its part into the surface.
                const float projection = engine::Vector2::Dot(velocity, n);
                // Only motion into the surface is removed; a bounce away from it has a positive
                // projection and is kept.
                if (projection < 0) velocity -= projection * n;
            } else if (n.y <= maxCeilingNormalY) {
                velocity.x = 0;
                velocity.y = std::min(velocity.y, 0.0f);
            }
            // The nearest hit wins: a move of 0.10 with a hit at 0.06 is cut to 0.05. A hit closer
            // than the shell makes the distance negative, which backs the body off.
            distance = std::min(distance, hitBuffer[i].distance - shellRadius);
        }
    }
    const engine::Vector2 step = move.normalized() * distance;
    if (step != engine::Vector2{}) body->SetPosition(body->position() + step);
}

}  // namespace Platformer::Mechanics
