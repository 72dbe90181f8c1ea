/*
 * Moves a source's volume a little each frame in proportion to delta time, and tests the reference
 * again after every wait because the source may be destroyed between frames.
 */
#include "game/core/AudioEffects.h"

#include "engine/runtime/Engine.h"

// A fade whose source is destroyed meanwhile just ends.

engine::Routine AudioEffects::FadeIn(engine::Ref<engine::AudioSource> source, float FadeTime) {
    while (source && source->volume < maxVolume) {
        source->volume += source->engine().time.deltaTime() / FadeTime;
        co_await engine::NextFrame{};
    }
    if (source) source->volume = maxVolume;
}

engine::Routine AudioEffects::FadeOut(engine::Ref<engine::AudioSource> source, float FadeTime) {
    if (!source) co_return;
    const float startVolume = source->volume;
    while (source && source->volume > 0) {
        // The step scales with the starting volume: from 0.4 over 2 seconds it falls by 0.2 per
        // second.
        source->volume -= startVolume * source->engine().time.deltaTime() / FadeTime;
        co_await engine::NextFrame{};
    }
    if (!source) co_return;
    source->Stop();
    source->volume = startVolume;
}
