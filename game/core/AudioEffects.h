// AudioEffects: routines that fade an audio source in (up to maxVolume) or out (to silence, then
// stopped with its volume restored). The caller runs them on one of its behaviours.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"

class AudioEffects {
public:
    /// The volume at which a fade-in stops.
    static inline float maxVolume = 0.5f;

    static engine::Routine FadeIn(engine::Ref<engine::AudioSource> source, float FadeTime);
    static engine::Routine FadeOut(engine::Ref<engine::AudioSource> source, float FadeTime);
};
