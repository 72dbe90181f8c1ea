#include "game/view/PlayAudioClip.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

void PlayAudioClip::Describe(engine::TypeBuilder<PlayAudioClip>& b) {
    b.Field("t", &PlayAudioClip::t).Field("modulus", &PlayAudioClip::modulus).Field("clip", &PlayAudioClip::clip);
}

void PlayAudioClip::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int) {
    float n = state.normalizedTime;
    if (modulus > 0) n = std::fmod(n, modulus);
    // A missing clip skips the sound, not the bookkeeping, so adding one later behaves the same.
    if (n >= t && t > last_t && clip) engine::AudioSource::PlayClipAtPoint(animator.engine(), clip, animator.transform().position());
    last_t = n;
}
