// CharacterController2D: turns the player's horizontal input and jump requests into motion of its
// dynamic body. It probes for ground every physics step, smooths the horizontal velocity towards
// the target with a critically damped spring, faces the sprite the way it moves, and allows a
// number of extra jumps in the air (the double jump).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"

namespace engine {
class Animator;
class Rigidbody2D;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Platformer::Mechanics {

class CharacterController2D : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    int extraJumpsRemaining = 0;
    int numberOfExtraJumps = 0;
    float m_JumpForce = 9.25f;
    float m_MovementSmoothing = 0.05f;
    bool m_AirControl = false;
    engine::LayerMask m_WhatIsGround;
    /// The point below the feet where ground is probed; the object's own origin when empty.
    engine::Ref<engine::Transform> m_GroundCheck;
    static constexpr float k_GroundedRadius = 0.35f;
    /// The run velocity, in units a second, that a move of 1 aims for.
    static constexpr float k_VelocityPerMove = 10.0f;
    bool m_Grounded = false;
    engine::Ref<engine::Rigidbody2D> m_Rigidbody2D;
    /// The player's state machine ("Speed", "Jumping"); the object's own when left empty. Moves go on without one.
    engine::Ref<engine::Animator> animator;
    bool m_FacingRight = true;
    engine::Vector3 velocity;
    /// What the ground probe found this step; kept between steps so the probe allocates nothing.
    std::vector<engine::Collider2D*> groundHits;

    static void Describe(engine::TypeBuilder<CharacterController2D>& t);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    /// Once per frame from the player: `move` is the signed input times the speed factor; `crouch` has no effect.
    void Move(float move, bool crouch, bool jump);
    /// A ground jump, or a mid-air one while extra jumps remain.
    void Jump();
    /// Turns the other way.
    void Flip();
    /// Faces left (true) or right (false).
    void Flip(bool flip);
    void SetVelocity(engine::Vector2 v);
    /// Puts the body at (x, y) of `position`, at rest, with the smoothing state cleared.
    void Teleport(engine::Vector3 position);

private:
    // What the probe found the step before: a landing is ground found again while not rising.
    bool groundLastStep = false;
};

}  // namespace Platformer::Mechanics
