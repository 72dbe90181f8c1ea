/*
 * Collects one duration per frame and turns the list into a text report. Add only appends; the
 * mean, percentiles and slow-frame count are worked out from the whole list when asked for. With
 * no frames recorded they come out as 0.
 */
#include "app/common/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

FrameStats::FrameStats() {
    // An hour at 60 fps before the list grows, so keeping count costs the frame loop nothing.
    times.reserve(60 * 60 * 60);
}

void FrameStats::Add(double seconds) { times.push_back(static_cast<float>(seconds)); }

double FrameStats::mean() const {
    if (times.empty()) return 0;
    double sum = 0;
    for (float t : times) sum += t;
    return sum / static_cast<double>(times.size());
}

double FrameStats::Percentile(double fraction) const {
    if (times.empty()) return 0;
    std::vector<float> sorted = times;
    // Nearest rank, counted from 1: with 10 frames, 0.5 gives rank 5 (index 4) and 0.99 gives 9.9,
    // rounded up to rank 10 (index 9). A fraction of 0 gives rank 0, which the next line maps to
    // the smallest time.
    const auto rank = static_cast<size_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size())));
    const size_t at = rank == 0 ? 0 : rank - 1;
    // Only the element at this index has to be in its sorted place, so a full sort is not needed.
    // It reorders the copy, leaving times in frame order.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
    return sorted[at];
}

long FrameStats::slowFrames() const {
    return static_cast<long>(std::count_if(times.begin(), times.end(), [](float t) { return t > SLOW_FRAME; }));
}

long FrameStats::PeakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss * 1024L;  // kilobytes on Linux
}

std::string FrameStats::Report(const engine::FrameProfile& profile) const {
    char line[256];
    std::string out;
    std::snprintf(line, sizeof line, "frames drawn          %ld\n", frames());
    out += line;
    std::snprintf(line, sizeof line, "frame time            mean %.2f ms, median %.2f ms, 99th percentile %.2f ms\n",
                  mean() * 1000, Percentile(0.5) * 1000, Percentile(0.99) * 1000);
    out += line;
    std::snprintf(line, sizeof line, "frames over 16.7 ms   %ld\n", slowFrames());
    out += line;
    std::snprintf(line, sizeof line, "peak resident memory  %.1f MB\n", static_cast<double>(PeakResidentBytes()) / (1024.0 * 1024.0));
    out += line;
    if (profile.enabled() && profile.frameCount() > 0) {
        // Turns total seconds into microseconds per frame: 0.6 s over 300 frames prints as 2000.
        const double perFrame = 1e6 / static_cast<double>(profile.frameCount());
        std::snprintf(line, sizeof line, "own work per frame    %.0f us:", profile.OwnSeconds() * perFrame);
        out += line;
        for (int i = 0; i < engine::FrameProfile::PHASES; ++i) {
            const auto phase = static_cast<engine::ProfilePhase>(i);
            if (phase == engine::ProfilePhase::PRESENT) out += ";";
            std::snprintf(line, sizeof line, " %s %.0f", engine::ProfilePhaseName(phase), profile.Seconds(phase) * perFrame);
            out += line;
        }
        out += " (us)\n";
    }
    return out;
}

}  // namespace app
