// The clock override.
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"

namespace {

using engine::Clock;

TEST(ClockTest, FixedClockStandsStillUntilReleased)
{
    double before = Clock::now();
    EXPECT_GT(before, 1.6e9);  // a real wall-clock time, not a counter since start
    Clock::fix(1000.25);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_DOUBLE_EQ(Clock::now(), 1000.25);
    Clock::fix(1001.5);
    EXPECT_DOUBLE_EQ(Clock::now(), 1001.5);
    Clock::release();
    EXPECT_FALSE(Clock::isFixed());
    EXPECT_GE(Clock::now(), before);
}

}  // namespace
