// Encoder: hands a video's frames and its WAV to the ffmpeg command, which scales the frames up by
// whole pixels and writes VP9 and Opus into a WebM file. VP9 is encoded in two passes over the same
// frames (the first only measures them); the file appears only once the second pass succeeded.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace videogen {

struct EncodeSettings {
    int width = 0, height = 0, fps = 30;
    int scale = 2;          // the file's pixels per frame pixel
    std::string wav;        // the sound to mux in
    std::string passLog;    // where the first pass leaves its statistics for the second
};

class Encoder {
public:
    /// Starts ffmpeg on pass 1 or 2 of `output`.
    Encoder(std::string output, const EncodeSettings& settings, int pass);
    ~Encoder();
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    /// One RGBA frame; throws when ffmpeg has stopped taking them.
    void Add(const std::vector<std::uint8_t>& rgba);
    /// Waits for ffmpeg; after the second pass moves the finished file into place. Throws when it failed.
    void Finish();

private:
    std::string output, partial;
    int pass;
    FILE* pipe = nullptr;
};

}  // namespace videogen
