#include "game/mechanics/world/SwingingAxe.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"

void SwingingAxe::Describe(engine::TypeBuilder<SwingingAxe>& t) {
    t.Field("delta", &SwingingAxe::delta)
        .Field("speed", &SwingingAxe::speed)
        .Field("direction", &SwingingAxe::direction)
        .Field("swingAudio", &SwingingAxe::swingAudio);
}

void SwingingAxe::Start() {
    startPos = transform().localRotation;
    lastSine = std::sin(time().timeSinceLevelLoad() * speed);
}

engine::Quaternion SwingingAxe::RotationAt(float t) const {
    engine::Quaternion q = startPos;
    q.z += direction * (delta * std::sin(t * speed));
    return q.Normalized();
}

void SwingingAxe::Update() {
    // Every axe of a level swings together, from the level's start.
    const float now = time().timeSinceLevelLoad();
    transform().localRotation = RotationAt(now);
    // The sine changes sign where the blade passes the bottom, at its fastest.
    const float sine = std::sin(now * speed);
    if (swingAudio && (sine < 0) != (lastSine < 0)) engine::AudioSource::PlayClipAtPoint(engine(), swingAudio, transform().position());
    lastSine = sine;
}
