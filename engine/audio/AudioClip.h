// AudioClip: one sound file (16-bit WAV or Ogg Vorbis) read into memory. Its format and length are
// known without a sound device, so headless runs report broken files and time clips like the game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

class AudioClip {
public:
    enum class Format { WAV, OGG };

    /// Reads a clip from a file's bytes; throws std::runtime_error saying what is wrong with them.
    static std::shared_ptr<const AudioClip> FromBytes(std::string name, std::vector<std::uint8_t> bytes);

    /// The asset name it was loaded by ("jump", "music/menu").
    const std::string& name() const { return name_; }
    Format format() const { return format_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    /// Seconds of sound.
    float length() const { return length_; }
    /// The file as read, handed to the device's decoder.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    AudioClip() = default;
    void ReadWav();
    void ReadOgg();

    std::string name_;
    Format format_ = Format::WAV;
    int frequency_ = 0, channels_ = 0;
    float length_ = 0;
    std::vector<std::uint8_t> bytes_;
};

/// How components hold clips: shared and immutable; empty for "no clip".
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A clip field in data is its name under assets/audio/ ("jump" finds jump.wav or jump.ogg), or null.
template <>
struct FieldCodec<AudioClipPtr> {
    static void Load(AudioClipPtr& out, const Json& j, LoadContext& ctx);
};

}  // namespace engine
