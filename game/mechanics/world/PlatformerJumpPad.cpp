#include "game/mechanics/world/PlatformerJumpPad.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/player/CharacterController2D.h"
#include "game/mechanics/world/PadAnim.h"

void PlatformerJumpPad::Describe(engine::TypeBuilder<PlatformerJumpPad>& t) {
    t.Field("launchHeight", &PlatformerJumpPad::launchHeight)
        .Field("launchAudio", &PlatformerJumpPad::launchAudio)
        .Field("animator", &PlatformerJumpPad::animator);
}

void PlatformerJumpPad::Start() {
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
}

// Every step while inside too: a player who entered on the way up is launched on coming down.
void PlatformerJumpPad::OnTriggerEnter2D(engine::Collider2D& other) { Launch(other); }
void PlatformerJumpPad::OnTriggerStay2D(engine::Collider2D& other) { Launch(other); }

float PlatformerJumpPad::LaunchSpeed(float gravityScale) const {
    const float g = std::fabs(engine::Physics2D::Of(*this).gravity().y * gravityScale);
    // Half a step's worth of gravity more: the solver takes that much off the climb.
    return std::sqrt(2 * g * std::max(launchHeight, 0.0f)) + g * time().fixedDeltaTime / 2;
}

void PlatformerJumpPad::Launch(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body || body->bodyType() != engine::RigidbodyType2D::DYNAMIC) return;
    const float speed = LaunchSpeed(body->gravityScale());
    // Already on the way up (this pad's own launch, or a jump): no second kick.
    if (body->velocity().y > speed / 2) return;
    body->SetVelocity({body->velocity().x, speed});
    if (auto* controller = body->gameObject().GetComponent<Platformer::Mechanics::CharacterController2D>()) {
        controller->m_Grounded = false;
        controller->extraJumpsRemaining = controller->numberOfExtraJumps;
    }
    if (animator) animator->SetTrigger(PadAnim::Params::Launch);
    if (launchAudio) engine::AudioSource::PlayClipAtPoint(engine(), launchAudio, transform().position());
}
