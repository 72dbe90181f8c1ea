// FramePacer: turns measured frame times into the frame times fed to the engine. With vsync the
// display shows frames at whole refresh periods, but the measured times jitter around them; feeding
// the jitter makes a followed player wobble on screen. Times near a whole number of periods are fed
// as exactly that, and the difference is carried over so game time never drifts from real time.
#pragma once

namespace engine {

class FramePacer {
public:
    /// `refreshHz` ≤ 0 passes measured times through.
    explicit FramePacer(double refreshHz);

    /// The frame time to feed for a frame measured at `seconds`.
    float Next(double seconds);
    /// Seconds measured but not yet fed.
    double carried() const { return residual; }

private:
    double period;
    double residual = 0;
};

}  // namespace engine
