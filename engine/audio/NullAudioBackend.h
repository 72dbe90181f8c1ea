// NullAudioBackend: the silent backend of headless runs. Voices last as long as their clips in
// real time, so sources report playing and finished exactly as they would with a device.
#pragma once

#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    int Start(const AudioClipPtr& clip, float gain, float pan, bool loop, float pitch = 1.0f) override;
    void Set(int voice, float gain, float pan) override;
    void Stop(int voice) override { voices.erase(voice); }
    bool IsPlaying(int voice) const override { return voices.count(voice) != 0; }
    void SetMasterVolume(float volume) override { masterVolume = volume; }
    void Advance(float seconds) override;
    bool HasDevice() const override { return false; }

    /// What a voice would sound like: gain (master volume included) and pan; false when it is not playing.
    bool Inspect(int voice, float& gain, float& pan) const;
    /// The voices playing now, oldest first.
    std::vector<int> Voices() const;

private:
    struct Voice {
        float remaining, gain, pan;
        bool loop;
    };
    std::map<int, Voice> voices;
    int nextVoice = 1;
    float masterVolume = 1;
};

}  // namespace engine
