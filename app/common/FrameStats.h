// FrameStats: how the game ran on this machine, for `frostbound --stats`: the frames drawn, the
// mean, median and 99th percentile frame times, the frames that missed a 60 Hz display, the peak
// resident memory, and where the game's own work went by subsystem.
#pragma once

#include <string>
#include <vector>

#include "engine/core/FrameProfile.h"

namespace app {

class FrameStats {
public:
    /// A frame longer than this missed a refresh of a 60 Hz display.
    static constexpr double SLOW_FRAME = 0.0167;

    FrameStats();
    /// One frame's time: from the start of the frame before to the start of this one.
    void Add(double seconds);

    long frames() const { return static_cast<long>(times.size()); }
    double mean() const;
    /// The time that `fraction` (0..1) of the frames took at most (nearest rank).
    double Percentile(double fraction) const;
    long slowFrames() const;

    /// The report, a few lines of text; `profile` (when it was on) adds the split of the game's own work.
    std::string Report(const engine::FrameProfile& profile) const;

    /// The peak resident memory of this process in bytes (0 where it cannot be read).
    static long PeakResidentBytes();

private:
    std::vector<float> times;
};

}  // namespace app
