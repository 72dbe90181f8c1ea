/*
 * Checks the frame-time figures on a small fixed sample, and the phase profiler on real sleeps.
 * The profiler test opens nested scopes around 20 ms waits and compares each phase with the waits
 * it should own. The sleeps give the lower bounds, and a clock read around the whole frame gives
 * the upper one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/common/FrameStats.h"
#include "engine/core/FrameProfile.h"

// Nearest-rank percentiles over frame times given out of order, and the frames that missed 60 Hz
// (a frame of exactly 16.7 ms did not).
TEST(FrameStats, SummarisesFrameTimes) {
    app::FrameStats stats;
    EXPECT_EQ(stats.Percentile(0.5), 0) << "no frames, no figures";
    EXPECT_EQ(stats.mean(), 0);
    for (double t : {0.020, 0.010, 0.016, 0.0167, 0.050, 0.012, 0.014, 0.018, 0.011, 0.013}) stats.Add(t);
    EXPECT_EQ(stats.frames(), 10);
    EXPECT_NEAR(stats.mean(), 0.01807, 1e-5);
    struct Case {
        double fraction, expected;
    };
    // Sorted, the times are 10, 11, 12, 13, 14, 16, 16.7, 18, 20 and 50 ms. The rank is the
    // fraction of ten, rounded up: 0.5 picks the 5th, 14 ms, and 0.51 the 6th, 16 ms. Fraction 0
    // still picks the first.
    for (const Case c : {Case{0, 0.010}, Case{0.1, 0.010}, Case{0.5, 0.014}, Case{0.51, 0.016}, Case{0.9, 0.020}, Case{0.99, 0.050},
                         Case{1, 0.050}})
        EXPECT_NEAR(stats.Percentile(c.fraction), c.expected, 1e-6) << c.fraction;
    // These are 18, 20 and 50 ms.
    EXPECT_EQ(stats.slowFrames(), 3);
    EXPECT_GT(app::FrameStats::PeakResidentBytes(), 1 << 20);
}

// A nested scope counts for itself alone; time outside frames and while off is no one's.
TEST(FrameStats, ProfileChargesNestedPhasesToThemselves) {
    using engine::ProfilePhase;
    engine::FrameProfile profile;
    const auto wait = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    {
        const engine::FrameProfile::Scope off(profile, ProfilePhase::PHYSICS);
        wait();
    }
    EXPECT_EQ(profile.Seconds(ProfilePhase::PHYSICS), 0) << "off: nothing is counted";

    profile.Enable(true);
    const auto start = std::chrono::steady_clock::now();
    profile.BeginFrame();
    {
        const engine::FrameProfile::Scope drawing(profile, ProfilePhase::DRAWING);
        wait();
        {
            const engine::FrameProfile::Scope ui(profile, ProfilePhase::UI);
            wait();
        }
        // Drawing is charged again once the inner scope closes, so it owns two waits, 40 ms,
        // though its scope spans all four.
        wait();
        const engine::FrameProfile::Scope present(profile, ProfilePhase::PRESENT);
        wait();
    }
    profile.EndFrame();
    // Read after EndFrame but before the next wait, so charging that wait to a phase would break
    // the last check.
    const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    wait();  // between frames
    EXPECT_EQ(profile.frameCount(), 1);
    // Sleeps may run long on a busy machine, never short.
    EXPECT_GE(profile.Seconds(ProfilePhase::DRAWING), 0.040);
    EXPECT_GE(profile.Seconds(ProfilePhase::UI), 0.020);
    EXPECT_GE(profile.Seconds(ProfilePhase::PRESENT), 0.020);
    EXPECT_EQ(profile.Seconds(ProfilePhase::PHYSICS), 0);
    const double own = profile.OwnSeconds();
    EXPECT_NEAR(own, profile.Seconds(ProfilePhase::DRAWING) + profile.Seconds(ProfilePhase::UI) + profile.Seconds(ProfilePhase::OTHER), 1e-9)
        << "presenting is not the game's own work";
    EXPECT_LE(own + profile.Seconds(ProfilePhase::PRESENT), frame) << "nothing outside the frame is counted";
}
