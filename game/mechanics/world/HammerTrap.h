// HammerTrap: a hammer that slams down and rises again on a timer. It only moves; a damage area
// (TrapSystem) on the same object is what hurts. The timing is editable per hammer.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/core/TaggedCall.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class HammerTrap : public engine::Behaviour {
public:
    float speed = 20;
    float upSpeed = 5;
    float downSpeed = 20;
    /// How far below its first position the hammer strikes.
    float dropDistance = 3;
    /// The rest at the bottom, and the range the rest at the top is drawn from, in seconds.
    float bottomDelay = 1;
    float minTopDelay = 1;
    float maxTopDelay = 2;
    /// Played where the hammer lands, as it lands.
    engine::AudioClipPtr slamAudio;
    /// Run as the hammer lands (the level camera's jolt, when it is near).
    std::vector<Platformer::Core::TaggedCall> onSlam;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    engine::Vector3 target;
    bool delayed = false;

    static void Describe(engine::TypeBuilder<HammerTrap>& t);

    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// Pauses the hammer for `delay` seconds of game time, then sends it to `targetPosition` at `targetSpeed`.
    engine::Routine DelayedChangeTargetAndSpeed(engine::Vector3 targetPosition, float delay, float targetSpeed);
};
