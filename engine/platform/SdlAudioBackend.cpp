#include "engine/platform/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    // A fixed output format, so every platform mixes (and every test measures) the same samples.
    // 512 frames: about 23 ms of sound a buffer, short enough that a blow and its sound land together.
    if (Mix_OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, 2, 512, nullptr, 0) != 0) {
        error = std::string("cannot open the sound device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(CHANNELS);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, decoded] : chunks) Mix_FreeChunk(decoded.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClipPtr& clip, float pitch) {
    const int hundredths = static_cast<int>(std::lround(QuantisePitch(pitch) * 100));
    auto it = chunks.find({clip.get(), hundredths});
    if (it != chunks.end()) return it->second.chunk;
    if (hundredths != 100) {
        // A pitched copy: the device-format original read faster or slower, linearly interpolated.
        Mix_Chunk* original = ChunkFor(clip, 1.0f);
        if (!original) return nullptr;
        const auto* in = reinterpret_cast<const std::int16_t*>(original->abuf);
        const size_t frames = original->alen / 4;  // 16-bit stereo
        const double step = hundredths / 100.0;
        const auto outFrames = static_cast<size_t>(static_cast<double>(frames) / step);
        Decoded copy{clip, nullptr, std::vector<std::int16_t>(outFrames * 2)};
        for (size_t i = 0; i < outFrames; ++i) {
            const double at = static_cast<double>(i) * step;
            const auto a = std::min(static_cast<size_t>(at), frames - 1), b = std::min(a + 1, frames - 1);
            const double t = at - static_cast<double>(a);
            for (size_t c = 0; c < 2; ++c)
                copy.resampled[i * 2 + c] = static_cast<std::int16_t>(std::lround(in[a * 2 + c] * (1 - t) + in[b * 2 + c] * t));
        }
        copy.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(copy.resampled.data()), static_cast<Uint32>(copy.resampled.size() * 2));
        if (!copy.chunk) {
            error = "cannot pitch clip '" + clip->name() + "': " + Mix_GetError();
            return nullptr;
        }
        // The vector's buffer does not move when the entry is moved into the map.
        return chunks.emplace(std::make_pair(clip.get(), hundredths), std::move(copy)).first->second.chunk;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes().data(), static_cast<int>(clip->bytes().size()));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        error = "cannot decode clip '" + clip->name() + "': " + Mix_GetError();
        return nullptr;
    }
    chunks[{clip.get(), 100}] = {clip, chunk, {}};
    return chunk;
}

int SdlAudioBackend::Start(const AudioClipPtr& clip, float gain, float pan, bool loop, float pitch) {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return 0;
    // Volume and panning are set before the channel starts, so no buffer mixes at a previous voice's level.
    int channel = 0;
    while (channel < CHANNELS && Mix_Playing(channel)) ++channel;
    if (channel == CHANNELS) {
        error = "all " + std::to_string(CHANNELS) + " channels busy, dropped '" + clip->name() + "'";
        return 0;
    }
    int voice = nextVoice++;
    channels[channel] = Channel{voice};
    Set(voice, gain, pan);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        error = "cannot play '" + clip->name() + "': " + Mix_GetError();
        channels[channel] = Channel{};
        return 0;
    }
    return voice;
}

int SdlAudioBackend::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    auto it = std::find_if(channels.begin(), channels.end(), [voice](const Channel& c) { return c.voice == voice; });
    return it == channels.end() ? -1 : static_cast<int>(it - channels.begin());
}

void SdlAudioBackend::Set(int voice, float gain, float pan) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Channel& c = channels[channel];
    const int volume = ToMixVolume(gain);
    if (volume != c.volume) Mix_Volume(channel, c.volume = volume);
    // Balance rather than constant power: a centred sound keeps its full level in both ears.
    pan = std::clamp(pan, -1.0f, 1.0f);
    const int left = static_cast<int>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    const int right = static_cast<int>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    if (left != c.left || right != c.right) {
        Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
        c.left = left;
        c.right = right;
    }
}

void SdlAudioBackend::Stop(int voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels[channel] = Channel{};
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    int channel = ChannelOf(voice);
    // A channel reused by a newer voice belongs to that voice, so this one has ended.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::SetMasterVolume(float volume) { Mix_MasterVolume(ToMixVolume(volume)); }

std::string SdlAudioBackend::TakeError() {
    std::string e = std::move(error);
    error.clear();
    return e;
}

}  // namespace engine
