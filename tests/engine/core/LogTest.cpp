#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

// A game left running for hours logs without end; what it keeps in memory must not grow with it.
TEST(Log, KeepsOnlyTheLatestLinesWhenBounded) {
    engine::Log log;
    int echoed = 0;
    log.SetSink([&](const engine::LogLine&) { ++echoed; });
    log.KeepAtMost(100);
    for (int i = 0; i < 10000; ++i) log.Info("line " + std::to_string(i));
    EXPECT_EQ(echoed, 10000) << "every line still goes out";
    EXPECT_LE(log.Lines().size(), 100u);
    EXPECT_GE(log.Lines().size(), 50u);
    EXPECT_EQ(log.Lines().back().text, "line 9999");
    log.Warning("late");
    EXPECT_TRUE(log.Contains("late"));
}
