// SdlAudioBackend: sound through SDL2_mixer. Each voice is a mixer channel with its own volume and
// panning; clips are decoded for the device on first play and kept until the device closes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    /// The rate our clips are made at (tools/sfxgen): mixing at it, a decoded clip is half the size it
    /// would be at 44.1 kHz, and nothing is lost, since no clip holds anything above it.
    static constexpr int FREQUENCY = 22050;
    static constexpr int CHANNELS = 64;

    /// Opens the default device of SDL's audio driver; `error` says why when it returns null.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    int Start(const AudioClipPtr& clip, float gain, float pan, bool loop, float pitch = 1.0f) override;
    void Set(int voice, float gain, float pan) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;
    bool HasDevice() const override { return true; }

    std::string TakeError() override;

private:
    SdlAudioBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch);
    int ChannelOf(int voice) const;

    struct Decoded {
        AudioClipPtr clip;  // keeps the key alive as long as its chunk
        Mix_Chunk* chunk;
        std::vector<std::int16_t> resampled;  // the samples of a pitched copy (the chunk points into them)
    };
    struct Channel {
        int voice = 0;  // 0 = none
        int volume = -1, left = -1, right = -1;  // last applied, so unchanged voices cost nothing per frame
    };
    std::map<std::pair<const AudioClip*, int>, Decoded> chunks;  // by clip and pitch in hundredths
    std::vector<Channel> channels = std::vector<Channel>(CHANNELS);
    int nextVoice = 1;
    std::string error;
};

}  // namespace engine
