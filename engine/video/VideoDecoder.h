// VideoDecoder: reads the video stream of a file (WebM/VP9 and whatever else FFmpeg knows) frame
// by frame and converts frames to RGBA. Audio streams are ignored. FFmpeg reads only the one file it
// is given, through our own reader: nothing inside it (a playlist, a concat list) can open another.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetFile.h"

struct AVFormatContext;
struct AVIOContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

class VideoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class VideoDecoder {
public:
    /// Reads the video from `file` (opened by the asset layer, named in errors by its asset path);
    /// throws VideoError "video: ..." when it holds no decodable video or names another file or
    /// stream to read.
    explicit VideoDecoder(AssetFile file);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Seconds one frame lasts (from the stream's frame rate; 1/30 when it does not say).
    double frameDuration() const { return frameDuration_; }
    /// The stream's length in seconds, 0 when unknown.
    double duration() const { return duration_; }

    /// Decodes the next frame; false at the end of the stream. `pts` is its time in seconds from the start.
    bool Next(double& pts);
    /// Converts the frame Next decoded last into `rgba` (width×height×4 bytes, rows top to bottom).
    void ConvertTo(std::vector<std::uint8_t>& rgba);

private:
    void Release();
    [[noreturn]] void Fail(const std::string& what, int code = 0) const;
    /// Fail, but a refused nested open is the better explanation when there was one.
    [[noreturn]] void FailOpen(const std::string& what, int code) const;

    std::string path;
    AssetFile file;  // FFmpeg reads it through our callbacks
    AVIOContext* io = nullptr;
    std::string refused;  // what the file asked FFmpeg to open besides itself
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    int width_ = 0, height_ = 0;
    double timeBase = 0, startTime = 0, frameDuration_ = 1.0 / 30, duration_ = 0;
    bool flushing = false, finished = false;
};

}  // namespace engine
