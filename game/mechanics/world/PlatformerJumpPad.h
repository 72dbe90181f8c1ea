// PlatformerJumpPad: a spring that launches the player who lands on it (or walks onto it) straight
// up, to `launchHeight` above where the launch began, with the extra jumps back in hand.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
class Collider2D;
template <class T>
class TypeBuilder;
}  // namespace engine

class PlatformerJumpPad : public engine::Behaviour {
public:
    /// Units the launch carries the player up.
    float launchHeight = 7;
    engine::AudioClipPtr launchAudio;
    /// The spring's state machine ("Launch"); the object's own when left empty.
    engine::Ref<engine::Animator> animator;

    static void Describe(engine::TypeBuilder<PlatformerJumpPad>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    /// The upward speed that carries a body of `gravityScale` up `launchHeight` under the fixed step.
    float LaunchSpeed(float gravityScale) const;

private:
    void Launch(engine::Collider2D& other);
};
