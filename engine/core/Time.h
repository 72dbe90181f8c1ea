// Game time and frame timing. Game time is scaled; unscaled time and the wall clock keep going at
// time scale 0. The wall clock is injectable so tests can pin the date.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

namespace engine {

class Time {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr float DEFAULT_FIXED_DELTA = 0.02f;

    /// Scaled seconds since the engine started (advances by fixed steps inside FixedUpdate).
    float time() const { return static_cast<float>(inFixedStep ? fixedTime_ : time_); }
    /// Scaled seconds of this frame, or the fixed step inside FixedUpdate.
    float deltaTime() const { return inFixedStep ? fixedDeltaTime : deltaTime_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    /// Scaled seconds since the current scene started: what a scene's own clockwork (a swinging
    /// blade) keys on, so it runs the same however long the scenes before it took.
    float timeSinceLevelLoad() const { return static_cast<float>(std::max(0.0, inFixedStep ? fixedTime_ - sceneStartFixed_ : time_ - sceneStart_)); }
    long frameCount() const { return frameCount_; }
    bool InFixedStep() const { return inFixedStep; }
    /// How far game time has gone past the last fixed step, as a fraction of a step (0 to 1).
    float fixedStepFraction() const {
        return fixedDeltaTime > 0 ? static_cast<float>(std::min(1.0, fixedAccumulator / static_cast<double>(fixedDeltaTime))) : 0.0f;
    }

    float timeScale = 1.0f;
    float fixedDeltaTime = DEFAULT_FIXED_DELTA;
    /// Frames per second the game asks the platform for; -1 leaves it to vsync.
    int targetFrameRate = -1;
    /// The longest real frame the loop accepts, so a stall never runs hundreds of fixed steps.
    float maximumDeltaTime = 1.0f / 3.0f;

    /// The device's local date and time (the real clock unless a test injected one).
    std::chrono::system_clock::time_point Now() const { return wallClock ? wallClock() : std::chrono::system_clock::now(); }
    void SetWallClock(WallClock clock) { wallClock = std::move(clock); }

    // Driven by the engine's frame loop.
    void BeginFrame(float realDelta);
    /// A new scene starts with time running (a pause does not outlive its scene) and its first fixed
    /// step a whole step away, so a scene plays the same whatever ran before it.
    void StartScene() {
        timeScale = 1;
        fixedAccumulator = 0;
        sceneStart_ = time_;
        sceneStartFixed_ = fixedTime_;
    }
    bool NextFixedStep();
    void EndFixedSteps() { inFixedStep = false; }

private:
    // Sums are kept in double so hours of play do not drift; callers see floats.
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, fixedAccumulator = 0, sceneStart_ = 0, sceneStartFixed_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    long frameCount_ = 0;
    bool inFixedStep = false;
    WallClock wallClock;
};

}  // namespace engine
