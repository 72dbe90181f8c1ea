#include <gtest/gtest.h>

#include <string>

#include "tests/support/SimRunner.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif

}  // namespace

// Every level of the chain, round after round under random input: nothing warns or fails, and once
// every level has been seen the memory stays where it was. (Under the sanitizers one round, for the
// faults they find; their own bookkeeping makes the memory figure meaningless.)
TEST(Soak, RandomPlayThroughTheChainStaysCleanAndLevel) {
    const int seconds = SANITIZED ? 200 : 360;  // 180 s make one round of the four levels
    const testing_support::SimRun run = testing_support::Sim("--soak " + std::to_string(seconds) + " --seed 5");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto& soak = run.summary["soak"];
    ASSERT_TRUE(soak.is_object()) << run.out;
    EXPECT_EQ(run.summary["frames"], seconds * 60);
    EXPECT_EQ(soak["rounds"], seconds / 180);
    EXPECT_EQ(soak["warnings"], 0) << run.out;
    EXPECT_EQ(soak["errors"], 0) << run.out;
    EXPECT_NE(run.out.find("soak: first round done"), std::string::npos);
    if (SANITIZED) return;
    const double first = soak["rssFirstRoundKiB"], end = soak["rssEndKiB"];
    ASSERT_GT(first, 0);
    EXPECT_LE(end, first * 1.05) << "resident memory grew from " << first << " KiB after the first round to " << end << " KiB";
    EXPECT_GE(end, first * 0.95);
}

TEST(Soak, RefusesWhatItCannotUse) {
    for (const char* args : {"--soak 0", "--soak -5", "--soak many", "--soak 60 --scene CoreTest", "--soak 60 --frames 10"}) {
        const testing_support::SimRun run = testing_support::Sim(args);
        EXPECT_EQ(run.status, 2) << args << "\n" << run.out;
    }
}
