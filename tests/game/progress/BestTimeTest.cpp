/*
 * Pins down how a run time is written as seconds and milliseconds, and which texts are read back.
 */
#include <gtest/gtest.h>

#include "game/progress/BestTime.h"

using namespace std::chrono;

TEST(BestTime, WritesSecondsAndMillisecondsPaddedToTwoDigits) {
    struct Case { milliseconds run; const char* text; };
    // Two digits are a minimum, so 5 ms gives "05" but 380 stays whole. Whole minutes drop out:
    // 60'016 ms reads "00:16".
    for (auto c : {Case{7'005ms, "07:05"}, Case{42'380ms, "42:380"}, Case{59'999ms, "59:999"}, Case{60'016ms, "00:16"},
                   Case{0ms, "00:00"}}) {
        EXPECT_EQ(BestTime::Format(c.run), c.text) << c.run.count();
    }
}

TEST(BestTime, ReadsBackWholeMillisecondsAndRefusesAnythingElse) {
    EXPECT_EQ(BestTime::Parse("42:380"), BestTime::Duration(42'380ms));
    // The part after the colon counts milliseconds, so "40" is 40 ms, not 400.
    EXPECT_EQ(BestTime::Parse("03:40"), BestTime::Duration(3'040ms));
    EXPECT_EQ(BestTime::Parse("07:05"), BestTime::Duration(7'005ms));
    EXPECT_EQ(BestTime::Parse("59:999"), BestTime::LIMIT);
    for (const char* bad : {"", "42", "42:", ":380", "4a:380", "-1:00", "60:00", "07:1000", "1:2:3", " 07:05", "07:05 "})
        EXPECT_FALSE(BestTime::Parse(bad)) << '"' << bad << '"';
}
