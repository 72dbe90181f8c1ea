// FramePacer: with vsync frames are shown at whole refresh periods but measured times jitter around
// them, which makes a followed player wobble. Times near whole periods are fed as exactly that; the
// difference is carried over, so game time never drifts from real time.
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
