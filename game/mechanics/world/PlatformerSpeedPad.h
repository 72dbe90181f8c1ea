// PlatformerSpeedPad: a pad that speeds the player who runs over it up: for `duration` seconds
// the run speed ramps from `initialSpeed` to `maxSpeed` (units a second, never below the player's
// own), then the player's own speed returns. Crossing it again starts the ramp afresh.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Collider2D;
template <class T>
class TypeBuilder;
}  // namespace engine

class PlatformerSpeedPad : public engine::Behaviour {
public:
    float maxSpeed = 0;
    float duration = 1;
    float initialSpeed = 3;
    engine::AudioClipPtr boostAudio;

    static void Describe(engine::TypeBuilder<PlatformerSpeedPad>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
