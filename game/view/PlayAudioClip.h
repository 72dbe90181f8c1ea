// PlayAudioClip: a script on an animation state that sounds a clip once each time the state's
// normalised time crosses `t` upward (footfalls in a run cycle, a crackle in a fire's loop).
#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/audio/AudioClip.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class PlayAudioClip : public engine::StateMachineBehaviour {
public:
    /// The normalised state time at which the clip plays (0 = start, 1 = end of one pass).
    float t = 0.5f;
    /// Above 0 the normalised time is taken modulo this, so a looping state plays once per pass (1).
    float modulus = 0;
    engine::AudioClipPtr clip;
    /// The normalised time seen in the previous update; kept between entries into the state.
    float last_t = -1;

    static void Describe(engine::TypeBuilder<PlayAudioClip>& t);

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};
