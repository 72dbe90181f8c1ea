/*
 * Forwards a component's play and stop requests to the Audio module, which holds the voices. The
 * source remembers only the voice of its own clip; one-shots are known to the module alone, which
 * finds them by their source.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("pitch", &AudioSource::pitch);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    Audio* audio = engine().GetModule<Audio>();
    if (!audio) {
        playing = true;
        return;
    }
    // Stops just the clip's earlier voice, so one-shots layered over it play on through a restart.
    if (voice) audio->backend().Stop(voice);
    voice = audio->StartSourceVoice(*this, clip, 1.0f, loop);
}

void AudioSource::Stop() {
    playing = false;
    voice = 0;
    // Covers the clip and the one-shots together, as the module looks voices up by source rather
    // than by number.
    if (Audio* audio = engine().GetModule<Audio>()) audio->StopSourceVoices(*this);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) {
        engine().log.Warning("audio: PlayOneShot without a clip on '" + gameObject().name() + "'");
        return;
    }
    if (Audio* audio = engine().GetModule<Audio>()) audio->StartSourceVoice(*this, oneShot, volumeScale, false);
}

bool AudioSource::isPlaying() const {
    const Audio* audio = engine().GetModule<Audio>();
    // A finished clip leaves its old number in voice, which the backend then reports as not
    // playing.
    return audio ? audio->IsPlaying(voice) : playing;
}

void AudioSource::PlayClipAtPoint(Engine& engine, const AudioClipPtr& clip, Vector3 position, float volume) {
    if (Audio* audio = engine.GetModule<Audio>()) audio->PlayClipAtPoint(clip, position, volume);
}

}  // namespace engine
