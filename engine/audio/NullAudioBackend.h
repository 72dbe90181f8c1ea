// NullAudioBackend: the silent backend of headless runs. Voices last as long as their clips in
// real time, so sources report playing and finished exactly as they would with a device.
#pragma once

#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    int Start(const AudioClipPtr& clip, float gain, float pan, bool loop, float pitch = 1.0f) override;
    void Set(int voice, float gain, float pan) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override { return Find(voice) != nullptr; }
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
    // By id, oldest first (ids only grow). A vector keeps its room once voices end, so a sound
    // started in a steady frame allocates nothing, as with a device.
    std::vector<std::pair<int, Voice>> voices;
    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    int nextVoice = 1;
    float masterVolume = 1;
};

}  // namespace engine
