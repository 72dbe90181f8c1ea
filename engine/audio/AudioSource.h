// AudioSource: a sound player on an object, with its volume, looping, play, stop and one-shots.
// The sound device behind it is an engine module; headless, a source keeps its state silently.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class AudioSource : public Component {
public:
    /// 0 (silent) to 1 (full).
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    static void Describe(TypeBuilder<AudioSource>& t) {
        t.Field("volume", &AudioSource::volume).Field("loop", &AudioSource::loop).Field("playOnAwake", &AudioSource::playOnAwake);
    }

    void Awake() override;
    void OnDisable() override { Stop(); }

    void Play();
    void Stop();
    bool isPlaying() const { return playing; }

private:
    bool playing = false;
};

}  // namespace engine
