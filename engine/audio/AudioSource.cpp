#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() { playing = true; }

void AudioSource::Stop() { playing = false; }

}  // namespace engine
