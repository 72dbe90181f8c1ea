/*
 * Feeds measured frame times to a FramePacer and checks the times it hands back, both for a 60 Hz
 * refresh and for a rate of 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "engine/platform/FramePacer.h"

using engine::FramePacer;

TEST(FramePacer, JitterAroundTheRefreshIsFedAsWholePeriodsWithoutDrift) {
    FramePacer pacer(60);
    const double period = 1.0 / 60;
    const std::vector<double> measured = {period + 0.0011, period - 0.0009, period + 0.0004, period - 0.0012,
                                          2 * period + 0.001, period - 0.0003, period + 0.0002};
    double fed = 0;
    for (double m : measured) {
        const float f = pacer.Next(m);
        const double periods = f / period;
        EXPECT_NEAR(periods, std::round(periods), 1e-4) << m;
        fed += f;
    }
    // The seven times add up to eight periods plus 0.0003 s; with eight periods fed, that 0.0003
    // is what carried() has left.
    const double real = std::accumulate(measured.begin(), measured.end(), 0.0);
    EXPECT_NEAR(fed + pacer.carried(), real, 1e-6) << "nothing measured is lost";
    EXPECT_LT(std::abs(pacer.carried()), period / 6);
}

TEST(FramePacer, HitchesAndUnsyncedDisplaysPassThrough) {
    FramePacer pacer(60);
    EXPECT_NEAR(pacer.Next(0.025), 0.025, 1e-6) << "halfway between periods: a real hitch";
    FramePacer free(0);
    EXPECT_FLOAT_EQ(free.Next(0.0123), 0.0123f);
    // A negative time comes back as 0, so game time cannot run backwards.
    EXPECT_FLOAT_EQ(free.Next(-1), 0.0f);
}
