// Small sound files for tests: a 16-bit PCM WAV of a sine tone, written in memory or to a folder.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testing_support {

// Builds the 44-byte header and then the samples. A part frame is dropped, and amplitude is a
// fraction of full scale that must stay within 1 to fit 16 bits. Half a second at the defaults is
// 11025 frames, or 22050 data bytes.
inline std::vector<std::uint8_t> SineWav(float seconds, float hz = 440, int rate = 22050, int channels = 1, float amplitude = 0.5f) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = frames * channels * 2;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    // Shifting out the low byte first writes the little-endian order WAV needs, whatever the
    // host's own order.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { out.push_back(v & 0xff); out.push_back(static_cast<std::uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i])); };
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44 plus the data.
    tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(static_cast<std::uint16_t>(channels)); u32(rate); u32(rate * channels * 2);
    u16(static_cast<std::uint16_t>(channels * 2)); u16(16);
    tag("data"); u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        auto s = static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * i / rate)));
        // Each channel gets the same sample, interleaved frame by frame.
        for (int c = 0; c < channels; ++c) u16(static_cast<std::uint16_t>(s));
    }
    return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file can be read as soon as
    // this returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// A fresh folder under the system's temporary directory, removed when the object goes.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& stem) {
        // The process id separates test programs running at once, and the counter separates
        // folders within one program.
        path = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    static int& counter() { static int n = 0; return n; }
};

}  // namespace testing_support
