// FrameProfile: where a frame's time goes, by subsystem, for benchmarks and `frostbound --stats`.
// Off unless switched on; then each part of the frame is charged to its subsystem, a part nested in
// another (the interface drawn inside the renderer's pass) counting for itself only.
#pragma once

#include <array>
#include <chrono>

namespace engine {

enum class ProfilePhase {
    OTHER,       // input, audio, video, bookkeeping
    PHYSICS,     // fixed steps of the world and their contact callbacks
    BEHAVIOURS,  // FixedUpdate, Start, Update, LateUpdate, OnGUI, routines, destructions
    ANIMATION,
    UI,          // interface layout, pointer routing and drawing
    DRAWING,     // the world and the frame submitted to the device
    PRESENT,     // showing the frame, waiting for the display with vsync: not the game's own work
    COUNT
};

/// The phase's name as printed ("physics", "behaviours", ...).
const char* ProfilePhaseName(ProfilePhase phase);

class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int PHASES = static_cast<int>(ProfilePhase::COUNT);

    bool enabled() const { return on; }
    /// Starts counting from zero (or stops, with false).
    void Enable(bool value) {
        on = value;
        Reset();
    }
    void Reset() {
        seconds.fill(0);
        current = ProfilePhase::OTHER;
        frames = 0;
    }

    /// Seconds charged to `phase` since the last reset.
    double Seconds(ProfilePhase phase) const { return seconds[static_cast<size_t>(phase)]; }
    /// Seconds of the game's own work: everything but presenting.
    double OwnSeconds() const {
        double total = 0;
        for (double s : seconds) total += s;
        return total - Seconds(ProfilePhase::PRESENT);
    }
    long frameCount() const { return frames; }

    /// Frames mark where the profile's clock runs: time between frames is no one's.
    void BeginFrame() {
        if (!on) return;
        current = ProfilePhase::OTHER;
        mark = Clock::now();
    }
    void EndFrame() {
        if (!on) return;
        Charge(Clock::now());
        ++frames;
    }

    /// Charges the time until it ends to `phase`, then goes back to the phase it interrupted.
    class Scope {
    public:
        Scope(FrameProfile& profile, ProfilePhase phase) : profile(profile.on ? &profile : nullptr) {
            if (!this->profile) return;
            previous = profile.current;
            profile.Switch(phase);
        }
        ~Scope() {
            if (profile) profile->Switch(previous);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FrameProfile* profile;
        ProfilePhase previous = ProfilePhase::OTHER;
    };

private:
    void Charge(Clock::time_point now) {
        seconds[static_cast<size_t>(current)] += std::chrono::duration<double>(now - mark).count();
        mark = now;
    }
    void Switch(ProfilePhase next) {
        Charge(Clock::now());
        current = next;
    }

    bool on = false;
    std::array<double, PHASES> seconds{};
    ProfilePhase current = ProfilePhase::OTHER;
    Clock::time_point mark{};
    long frames = 0;
};

}  // namespace engine
