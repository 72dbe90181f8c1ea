/*
 * Turns the bytes of a sound file into a clip whose sample rate, channel count and length are
 * known. FromBytes picks the reader by the file's leading bytes, not by its name, and the readers
 * throw when the data does not hold up. The FieldCodec loads clip fields from scene data through
 * the Audio module, so they share its cache.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_audio.h>
#include <SDL_rwops.h>

#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// The top byte is widened to unsigned before the shift, since shifting it as an int could reach
// the sign bit.
std::uint32_t Le32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24; }

std::uint64_t Le64(const std::uint8_t* p) { return Le32(p) | static_cast<std::uint64_t>(Le32(p + 4)) << 32; }

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes) {
    // The constructor is private, so std::make_shared cannot be used here.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->bytes_ = std::move(bytes);
    const auto& b = clip->bytes_;
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0)
        clip->ReadWav();
    else if (b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0)
        clip->ReadOgg();
    else
        throw std::runtime_error("not a WAV or Ogg file");
    return clip;
}

void AudioClip::ReadWav() {
    format_ = Format::WAV;
    // SDL's reader checks every chunk the same way the device's decoder will.
    SDL_AudioSpec wavFormat;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    // The 1 makes SDL close rw itself, on failure too.
    if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &samples, &length))
        throw std::runtime_error(std::string("broken WAV file: ") + SDL_GetError());
    // Only the decoded byte count is needed; the clip keeps the original file bytes.
    SDL_FreeWAV(samples);
    frequency_ = wavFormat.freq;
    channels_ = wavFormat.channels;
    const int frameBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
    if (frequency_ <= 0 || frameBytes <= 0) throw std::runtime_error("WAV file without a sample rate or channels");
    // For 16-bit stereo a frame is 4 bytes, so 176400 bytes at 44100 Hz last 1 second.
    length_ = static_cast<float>(static_cast<double>(length) / frameBytes / frequency_);
}

void AudioClip::ReadOgg() {
    format_ = Format::OGG;
    const auto& b = bytes_;
    // The first page carries the Vorbis identification header: channels and sample rate.
    constexpr size_t PAGE_HEADER = 27;
    if (b.size() < PAGE_HEADER + 1) throw std::runtime_error("truncated Ogg file");
    const size_t segments = b[26];
    // The segment table, one byte per segment, sits between the page header and the packet: with
    // one segment the packet starts at byte 28.
    const size_t packet = PAGE_HEADER + segments;
    // The 16 bytes cover the packet type, "vorbis", a 4-byte version, the channel count at 11 and
    // the rate at 12.
    if (b.size() < packet + 16 || b[packet] != 1 || std::memcmp(b.data() + packet + 1, "vorbis", 6) != 0)
        throw std::runtime_error("Ogg file without a Vorbis stream");
    channels_ = b[packet + 11];
    frequency_ = static_cast<int>(Le32(b.data() + packet + 12));
    if (channels_ <= 0 || frequency_ <= 0) throw std::runtime_error("Vorbis stream without a sample rate or channels");
    // The last page's granule position is the number of sample frames in the stream.
    for (size_t at = b.size() - PAGE_HEADER; at > 0; --at) {
        if (std::memcmp(b.data() + at, "OggS", 4) != 0) continue;
        // The scan runs backwards, so the first match is the last page. 96000 frames at 48000 Hz
        // give 2 seconds.
        length_ = static_cast<float>(static_cast<double>(Le64(b.data() + at + 6)) / frequency_);
        return;
    }
    throw std::runtime_error("Ogg file without an end page");
}

// A null value leaves the field empty. The checks need Fail not to return, because audio is used
// right after its own.
void FieldCodec<AudioClipPtr>::Load(AudioClipPtr& out, const Json& j, LoadContext& ctx) {
    out.reset();
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a clip name (a file under audio/) or null");
    Audio* audio = ctx.engine.GetModule<Audio>();
    if (!audio) ctx.Fail("audio: no sound module to load clip '" + j.get<std::string>() + "'");
    std::string error;
    out = audio->LoadClip(j.get<std::string>(), error);
    if (!out) ctx.Fail(error);
}

}  // namespace engine
