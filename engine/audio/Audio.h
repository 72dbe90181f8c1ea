// Audio: the sound module. It owns the backend (silent headless, SDL2_mixer with a device), the
// clip cache, the voices of every AudioSource and the clips played at world points, and applies
// the listener's master volume once per frame.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;
class Engine;

class Audio : public EngineModule {
public:
    /// Starts with the silent backend; OpenDevice switches to a real one.
    explicit Audio(Engine& engine);
    ~Audio() override;

    /// Opens the sound device through SDL2_mixer; on failure warns "audio: ..." and stays silent.
    bool OpenDevice();
    /// Replaces the backend (every playing voice is dropped).
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    /// The clip audio/<name>.wav (or .ogg, or the exact file when `name` has an extension), loaded once.
    /// Null with `error` ("audio: ...") when it is missing or broken.
    AudioClipPtr LoadClip(const std::string& name, std::string& error);
    /// LoadClip that writes its error to the log as a warning.
    AudioClipPtr Clip(const std::string& name);

    /// Plays a clip once at a world position, panned and faded by its distance to the main camera.
    int PlayClipAtPoint(const AudioClipPtr& clip, Vector3 position, float volume = 1.0f);
    /// Gain (0..1) and pan (-1..1) of a sound at `offset` from the camera.
    void PointGainPan(Vector2 offset, float& gain, float& pan) const;
    /// Up to this distance a point sound plays at full volume; it fades out linearly until `farDistance`.
    float nearDistance = 8.0f;
    float farDistance = 24.0f;
    /// A point this far to the side plays from that side only.
    float panDistance = 14.0f;
    /// Levels (0..1) of the two buses under the master volume: music (clips under "music/") and every
    /// other sound. Changes reach playing voices within the frame.
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    /// The bus level a clip plays at.
    float BusVolume(const AudioClipPtr& clip) const;
    /// The level of the music bus or of the effects bus.
    float BusVolume(bool music) const;

    // Voices of audio sources: the module keeps them in step with their source's volume and stops
    // them when the source goes away.
    int StartSourceVoice(AudioSource& source, const AudioClipPtr& clip, float volumeScale, bool loop);
    void StopSourceVoices(const AudioSource& source);
    bool IsPlaying(int voice) const { return voice > 0 && backend_->IsPlaying(voice); }

    /// True while the app is in the background: every voice holds where it was until it returns.
    bool paused() const { return paused_; }

    void Render() override;
    /// The scene's sounds stop: its sources' voices and the clips played at its points.
    void SceneUnloading(Scene& scene) override;

private:
    struct SourceVoice {
        Ref<AudioSource> source;
        const AudioSource* key;  // to find a source's voices after it is gone
        int voice;
        float volumeScale;
        bool music;
    };

    void ReportBackendError();
    // Also applied before each new voice, so a sound started right after muting is silent at once.
    void ApplyMasterVolume();

    Engine& engine;
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, AudioClipPtr> clips;
    std::vector<SourceVoice> sourceVoices;
    std::vector<int> pointVoices;  // clips played at a world point, still playing
    float appliedMaster = -1;
    bool paused_ = false;
};

}  // namespace engine
