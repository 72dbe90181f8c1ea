// AudioSource: a sound player on an object: its clip with volume and looping, play and stop, and
// one-shots layered over it. The sound module plays the voices; without one, a source keeps its state.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioSource : public Component {
public:
    /// The source's own clip, the one Play starts.
    AudioClipPtr clip;
    /// 0 (silent) to 1 (full); changes reach playing voices within the frame.
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    /// Playback speed and pitch together (2 = an octave up, twice as fast), 0.25..4; read when a sound starts.
    float pitch = 1.0f;

    static void Describe(TypeBuilder<AudioSource>& t);

    void Awake() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

    /// Starts `clip` from its beginning (restarting it when it already plays); nothing without a clip.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Plays `clip` once over whatever plays, at volume × `volumeScale`; Stop ends it too.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    /// True while the source's own clip plays (a looping one until stopped; one-shots do not count).
    bool isPlaying() const;

    /// Plays `clip` once at a world position, heard from the main camera.
    static void PlayClipAtPoint(Engine& engine, const AudioClipPtr& clip, Vector3 position, float volume = 1.0f);

private:
    int voice = 0;
    bool playing = false;  // used only when the engine has no sound module
};

}  // namespace engine
