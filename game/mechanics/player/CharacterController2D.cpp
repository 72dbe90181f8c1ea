/*
 * Splits the player's motion between the physics step, which probes for ground, and the frame,
 * which refills the extra jumps and applies the input. The two meet in m_Grounded: FixedUpdate
 * works it out afresh, Move and Jump read it, and Jump clears it so that another press before the
 * next probe counts as mid-air. The refill in Update depends on the same flag, so it stops at
 * take-off.
 */
#include "game/mechanics/player/CharacterController2D.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/core/Simulation.h"
#include "game/core/gameplay/PlayerEvents.h"
#include "game/mechanics/player/DoubleJumpController.h"
#include "game/mechanics/player/PlayerAnim.h"
#include "game/mechanics/player/PlayerController.h"

namespace Platformer::Mechanics {

void CharacterController2D::Describe(engine::TypeBuilder<CharacterController2D>& t) {
    t.Field("spriteRenderer", &CharacterController2D::spriteRenderer)
        .Field("numberOfExtraJumps", &CharacterController2D::numberOfExtraJumps)
        .Field("animator", &CharacterController2D::animator)
        .Field("m_JumpForce", &CharacterController2D::m_JumpForce)
        .Field("m_MovementSmoothing", &CharacterController2D::m_MovementSmoothing)
        .Field("m_AirControl", &CharacterController2D::m_AirControl)
        .Field("m_WhatIsGround", &CharacterController2D::m_WhatIsGround)
        .Field("m_GroundCheck", &CharacterController2D::m_GroundCheck)
        .Method("Jump", &CharacterController2D::Jump)
        .Method("Flip", static_cast<void (CharacterController2D::*)()>(&CharacterController2D::Flip));
}

void CharacterController2D::Awake() {
    m_Rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    m_MovementSmoothing = engine::Mathf::Clamp(m_MovementSmoothing, 0.0f, 0.3f);
}

void CharacterController2D::Start() { extraJumpsRemaining = numberOfExtraJumps; }

void CharacterController2D::FixedUpdate() {
    m_Grounded = false;
    const engine::Transform& probe = m_GroundCheck ? *m_GroundCheck : transform();
    const engine::Vector3 p = probe.position();
    auto& physics = engine::Physics2D::Of(*this);
    physics.OverlapCircle({p.x, p.y}, k_GroundedRadius, groundHits, m_WhatIsGround);
    for (engine::Collider2D* c : groundHits)
        if (&c->gameObject() != &gameObject()) m_Grounded = true;
    // Whoever listens (the landing dust) hears of it; rising past a ledge is no landing.
    if (m_Grounded && !groundLastStep && m_Rigidbody2D && m_Rigidbody2D->velocity().y <= 0)
        Core::Simulation::Schedule<Gameplay::PlayerLanded>().player = gameObject().GetComponent<PlayerController>();
    // Stored after the comparison above, which needs the previous step's result. Jump leaves it
    // alone, so a probe that still touches the floor just after take-off is no landing.
    groundLastStep = m_Grounded;
}

void CharacterController2D::Update() {
    if (m_Grounded) extraJumpsRemaining = numberOfExtraJumps;
}

void CharacterController2D::Move(float move, bool /*crouch*/, bool jump) {
    if (m_Rigidbody2D && (m_Grounded || m_AirControl)) {
        if (animator) {
            animator->SetFloat(PlayerAnim::Params::Speed, std::fabs(move));
            animator->SetBool(PlayerAnim::Params::Jumping, !m_Grounded);
        }
        const engine::Vector2 current = m_Rigidbody2D->velocity();
        // A move of 0.6 aims for 6 units a second. The vertical part is the body's own, so falls
        // and jumps pass through the smoothing unchanged.
        const engine::Vector3 target{move * k_VelocityPerMove, current.y, 0};
        // The velocity member is the spring's rate of change, not the body's speed, and has to
        // survive from call to call.
        const engine::Vector3 next =
            engine::SmoothDamp(engine::Vector3{current.x, current.y, 0}, target, velocity, m_MovementSmoothing, time().deltaTime());
        m_Rigidbody2D->SetVelocity({next.x, next.y});
        if (move > 0 && !m_FacingRight) Flip();
        else if (move < 0 && m_FacingRight) Flip();
    }
    // Outside the block, so a mid-air jump works without air control; after it, because Jump
    // clears m_Grounded and the run would then be skipped.
    if (jump) Jump();
}

void CharacterController2D::Jump() {
    if (!m_Rigidbody2D) return;
    // With one extra jump, the ground jump leaves the count at 1, the mid-air one takes it to 0,
    // and a third press matches neither branch until ground is found.
    if (extraJumpsRemaining > 0) {
        if (m_Grounded) {
            m_Grounded = false;  // a ground jump keeps the extra jumps
        } else {
            --extraJumpsRemaining;
            // A level without the effect object still gets the jump, just without the effect.
            if (DoubleJumpController::Instance) DoubleJumpController::Instance->RunDoubleJumpAnimation();
        }
        // Replaces the vertical speed instead of adding to it, so a jump while falling at -5 still
        // starts at the full m_JumpForce.
        m_Rigidbody2D->SetVelocity({m_Rigidbody2D->velocity().x, m_JumpForce});
    } else if (extraJumpsRemaining == 0 && m_Grounded) {
        m_Grounded = false;
        m_Rigidbody2D->SetVelocity({m_Rigidbody2D->velocity().x, m_JumpForce});
    }
}

void CharacterController2D::Flip() {
    m_FacingRight = !m_FacingRight;
    if (spriteRenderer) spriteRenderer->flipX = !spriteRenderer->flipX;
}

void CharacterController2D::Flip(bool flip) {
    m_FacingRight = !flip;
    if (spriteRenderer) spriteRenderer->flipX = flip;
}

void CharacterController2D::SetVelocity(engine::Vector2 v) {
    if (m_Rigidbody2D) m_Rigidbody2D->SetVelocity(v);
}

void CharacterController2D::Teleport(engine::Vector3 position) {
    // A leftover rate would make the next Move push the body out of its rest.
    velocity = engine::Vector3::zero();
    if (!m_Rigidbody2D) return;
    m_Rigidbody2D->SetPosition({position.x, position.y});
    m_Rigidbody2D->SetVelocity({0, 0});
}

}  // namespace Platformer::Mechanics
