// VideoPlayer: plays a video file of the assets (WebM/VP9) on its own clock, full screen, and
// raises its end-reached event once when the video ends, is skipped (any key, click, tap or gamepad
// button) or cannot be played (the error is logged, so a broken video never strands the player in it).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MethodCall.h"

namespace engine {

class VideoDecoder;

class VideoPlayer : public Behaviour {
public:
    /// The video's asset path, e.g. "video/intro.webm".
    std::string url;
    bool playOnAwake = true;
    /// Any key, click, tap or gamepad button ends the video at once.
    bool skipOnInput = true;
    /// Paced by unscaled time, so a paused game (time scale 0) cannot freeze a video.
    bool useUnscaledTime = true;
    /// Calls bound in data, run when the end is reached.
    std::vector<MethodCall> endReached;

    static void Describe(TypeBuilder<VideoPlayer>& t);

    VideoPlayer();
    ~VideoPlayer() override;

    /// Runs `listener` when the end is reached, while `owner` (if given) still exists.
    void AddEndReachedListener(std::function<void(VideoPlayer&)> listener, Component* owner = nullptr);

    /// Opens the video and starts it from the beginning.
    void Play();
    /// Stops without raising the end-reached event.
    void Stop();
    /// Jumps to the end: playback stops and the end-reached event is raised (once).
    void Skip();

    bool isPlaying() const { return playing; }
    /// Seconds played.
    double playbackTime() const { return clock; }
    /// The video's length in seconds (0 when it is not open or unknown).
    double length() const;
    /// The size of the frame on show (0 before the first frame).
    int width() const { return frameWidth; }
    int height() const { return frameHeight; }
    /// The frame on show (RGBA, width×height×4), empty before the first frame.
    const std::vector<std::uint8_t>& frame() const { return rgba; }
    /// Counts shown frames, so a drawer uploads a new picture only when it changed.
    long frameVersion() const { return version; }
    /// Frames decoded since Play (including ones dropped because they were already late).
    long framesDecoded() const { return decoded; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Listener {
        std::function<void(VideoPlayer&)> call;
        Ref<Component> owner;
        bool owned;
    };
    void Finish();
    bool InputWantsSkip() const;

    std::unique_ptr<VideoDecoder> decoder;
    std::vector<Listener> listeners;
    std::vector<std::uint8_t> rgba;
    double clock = 0, pendingPts = 0, lastPts = 0;
    bool playing = false, havePending = false, streamEnded = false, failed = false;
    long version = 0, decoded = 0;
    int frameWidth = 0, frameHeight = 0;
};

}  // namespace engine
