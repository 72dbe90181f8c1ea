/*
 * Passes the pad's speeds and duration to the player whose body enters its trigger, and plays an
 * optional sound at the pad. The pad keeps no timer or record of who crossed it, so each entry
 * makes the same call again.
 */
#include "game/mechanics/world/PlatformerSpeedPad.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/player/PlayerController.h"

void PlatformerSpeedPad::Describe(engine::TypeBuilder<PlatformerSpeedPad>& t) {
    t.Field("maxSpeed", &PlatformerSpeedPad::maxSpeed)
        .Field("duration", &PlatformerSpeedPad::duration)
        .Field("initialSpeed", &PlatformerSpeedPad::initialSpeed)
        .Field("boostAudio", &PlatformerSpeedPad::boostAudio);
}

void PlatformerSpeedPad::OnTriggerEnter2D(engine::Collider2D& other) {
    // The player is looked up on the body's object, so a collider that sits on another object of
    // the same body works too.
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    auto* player = body->gameObject().GetComponent<Platformer::Mechanics::PlayerController>();
    if (!player) return;
    player->BoostRunSpeed(initialSpeed, maxSpeed, duration);
    if (boostAudio) engine::AudioSource::PlayClipAtPoint(engine(), boostAudio, transform().position());
}
