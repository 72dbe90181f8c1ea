// SdlAudioBackend: sound through SDL2_mixer. Each voice is a mixer channel with its own volume and
// panning; clips are decoded for the device on first play and kept until the device closes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int CHANNELS = 64;

    /// Opens the default device of SDL's audio driver; `error` says why when it returns null.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    int Start(const AudioClipPtr& clip, float gain, float pan, bool loop) override;
    void Set(int voice, float gain, float pan) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetMasterVolume(float volume) override;
    bool HasDevice() const override { return true; }

    std::string TakeError() override;

private:
    SdlAudioBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int ChannelOf(int voice) const;

    struct Decoded {
        AudioClipPtr clip;  // keeps the key alive as long as its chunk
        Mix_Chunk* chunk;
    };
    std::map<const AudioClip*, Decoded> chunks;
    std::vector<int> channelVoice = std::vector<int>(CHANNELS, 0);  // voice on each channel, 0 = none
    int nextVoice = 1;
    std::string error;
};

}  // namespace engine
