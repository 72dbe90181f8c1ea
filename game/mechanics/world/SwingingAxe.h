// SwingingAxe: an axe that swings like a pendulum about its object's origin, in step with game
// time, so every axe of a level swings together. It only moves; a damage area (TrapSystem) on the
// blade is what hurts.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class SwingingAxe : public engine::Behaviour {
public:
    /// Swing amplitude, in quaternion units: 0.5 swings about 53 degrees to each side.
    float delta = 0.5f;
    /// Radians of swing phase per second: 2 makes one full swing every pi seconds.
    float speed = 2;
    float direction = 1;
    /// Played where the axe hangs each time the blade passes the bottom of its swing.
    engine::AudioClipPtr swingAudio;
    engine::Quaternion startPos;

    static void Describe(engine::TypeBuilder<SwingingAxe>& t);

    void Start() override;
    void Update() override;

    /// The rotation the axe has at game time `t`.
    engine::Quaternion RotationAt(float t) const;

private:
    float lastSine = 0;
};
