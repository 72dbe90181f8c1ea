#include "game/mechanics/world/HammerTrap.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"

void HammerTrap::Describe(engine::TypeBuilder<HammerTrap>& t) {
    t.Field("upSpeed", &HammerTrap::upSpeed)
        .Field("downSpeed", &HammerTrap::downSpeed)
        .Field("dropDistance", &HammerTrap::dropDistance)
        .Field("bottomDelay", &HammerTrap::bottomDelay)
        .Field("minTopDelay", &HammerTrap::minTopDelay)
        .Field("maxTopDelay", &HammerTrap::maxTopDelay)
        .Field("slamAudio", &HammerTrap::slamAudio)
        .Field("onSlam", &HammerTrap::onSlam);
}

void HammerTrap::Start() {
    startPosition = transform().localPosition;
    endPosition = startPosition - engine::Vector3(0, dropDistance, 0);
    target = endPosition;
    // The first fall comes at once, without a pause at the top.
    speed = downSpeed;
}

void HammerTrap::Update() {
    if (delayed) return;
    engine::Transform& t = transform();
    t.localPosition = engine::Vector3::MoveTowards(t.localPosition, target, speed * time().deltaTime());
    if (t.localPosition == endPosition) {
        if (slamAudio) engine::AudioSource::PlayClipAtPoint(engine(), slamAudio, t.position());
        Platformer::Core::TaggedCall::InvokeAll(onSlam, *this);
        StartRoutine(DelayedChangeTargetAndSpeed(startPosition, bottomDelay, upSpeed));
    } else if (t.localPosition == startPosition) {
        StartRoutine(DelayedChangeTargetAndSpeed(endPosition, random().Range(minTopDelay, maxTopDelay), downSpeed));
    }
}

// Deactivation ends a pause's routine, which would leave the hammer paused for good.
void HammerTrap::OnDisable() { delayed = false; }

engine::Routine HammerTrap::DelayedChangeTargetAndSpeed(engine::Vector3 targetPosition, float delay, float targetSpeed) {
    // Set before the first wait, so the frame that starts one pause cannot start a second.
    delayed = true;
    co_await engine::WaitForSeconds{delay};
    target = targetPosition;
    delayed = false;
    speed = targetSpeed;
}
