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
    if (Mix_OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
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

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    auto it = chunks.find(clip.get());
    if (it != chunks.end()) return it->second.chunk;
    SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes().data(), static_cast<int>(clip->bytes().size()));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        error = "cannot decode clip '" + clip->name() + "': " + Mix_GetError();
        return nullptr;
    }
    chunks[clip.get()] = {clip, chunk};
    return chunk;
}

int SdlAudioBackend::Start(const AudioClipPtr& clip, float gain, float pan, bool loop) {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS) {
        if (channel >= 0) Mix_HaltChannel(channel);
        error = "all " + std::to_string(CHANNELS) + " channels busy, dropped '" + clip->name() + "'";
        return 0;
    }
    int voice = nextVoice++;
    channelVoice[channel] = voice;
    Set(voice, gain, pan);
    return voice;
}

int SdlAudioBackend::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    auto it = std::find(channelVoice.begin(), channelVoice.end(), voice);
    return it == channelVoice.end() ? -1 : static_cast<int>(it - channelVoice.begin());
}

void SdlAudioBackend::Set(int voice, float gain, float pan) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_Volume(channel, ToMixVolume(gain));
    // Balance rather than constant power: a centred sound keeps its full level in both ears.
    pan = std::clamp(pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
}

void SdlAudioBackend::Stop(int voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice[channel] = 0;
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
