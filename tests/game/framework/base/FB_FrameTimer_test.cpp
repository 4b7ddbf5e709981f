// The frame timer and FB_Timer on a test clock: clamping, scaling, game-time totals and the
// firing rule of interval timers (no tolerance, overshoot dropped).
#include "FB_FrameTimer.h"
#include "FB_Timer.h"

#include <gtest/gtest.h>

#include "ZMiscTools.h"

namespace {

uint64_t g_nowNs = 0;

uint64_t testClock() { return g_nowNs; }

class FrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_nowNs = 1000000000ull;
        ZMiscTools::setClockSource(testClock);
        FB_FrameTimer::reset();
        FB_FrameTimer::start();
    }
    void TearDown() override
    {
        ZMiscTools::setClockSource(nullptr);
        FB_FrameTimer::reset();
    }

    static void advanceMs(uint64_t ms) { g_nowNs += ms * 1000000ull; }
    static double tickAfter(uint64_t ms)
    {
        advanceMs(ms);
        FB_FrameTimer::tick();
        return FB_FrameTimer::frameDelta();
    }
};

TEST_F(FrameTimerTest, DeltaIsClampedAndScaled)
{
    EXPECT_EQ(0.0, FB_FrameTimer::frameDelta()); // nothing measured before the first tick

    struct Case { double scale; uint64_t ms; double delta; } cases[] = {
        {1, 5000, 0.05},  // a long loading time counts as one 50 ms frame
        {1, 0, 0.001},    // two ticks in the same millisecond
        {1, 20, 0.02},
        {1, 50, 0.05},
        {1, 51, 0.05},
        {2, 30, 0.06},    // the scale applies after clamping...
        {2, 200, 0.1},    // ...so a scaled frame is at most 0.1
        {0.5, 0, 0.0005},
    };
    for (const Case& c : cases) {
        FB_FrameTimer::setTimeScale(c.scale);
        EXPECT_DOUBLE_EQ(c.delta, tickAfter(c.ms)) << c.scale << " x " << c.ms << " ms";
    }
}

TEST_F(FrameTimerTest, TotalTimeIsGameTime)
{
    tickAfter(10);
    tickAfter(1000); // stall: only 50 ms of game time
    tickAfter(0);
    EXPECT_DOUBLE_EQ(0.01 + 0.05 + 0.001, FB_FrameTimer::getTotalTime());
}

// Runs one frame of `ms` milliseconds and one timer update; answers whether it fired.
bool frame(FB_Timer& timer, uint64_t ms)
{
    g_nowNs += ms * 1000000ull;
    FB_FrameTimer::tick();
    timer.update();
    return timer.hasFired();
}

TEST_F(FrameTimerTest, IntervalTimerFiringRule)
{
    FB_Timer every(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(frame(every, 16)) << "period 0 fires on update " << i;

    // Frames of 0.25 s (50 ms at scale 5): the overshoot is dropped, so each firing needs
    // two further updates.
    FB_FrameTimer::setTimeScale(5);
    FB_Timer half(0.5);
    const bool expected[] = {false, true, false, true, false};
    for (bool e : expected)
        EXPECT_EQ(e, frame(half, 50));
    FB_FrameTimer::setTimeScale(1);

    // Ten deltas of 0.05 sum to just below 0.5: the eleventh update fires.
    FB_Timer exact(0.5);
    for (int i = 1; i <= 10; ++i)
        EXPECT_FALSE(frame(exact, 50)) << "update " << i;
    EXPECT_TRUE(frame(exact, 50));
}

TEST_F(FrameTimerTest, ResetRestartsCountButKeepsFiredFlag)
{
    FB_Timer t(0.1);
    EXPECT_FALSE(frame(t, 50));
    EXPECT_TRUE(frame(t, 50));
    t.reset();
    EXPECT_TRUE(t.hasFired()); // the flag of the last update stays
    EXPECT_FALSE(frame(t, 40));
    t.reset(); // elapsed back to 0: 40 + 40 ms must not reach 0.1
    EXPECT_FALSE(frame(t, 40));
    EXPECT_FALSE(frame(t, 40));
    t.setPeriod(0.05); // elapsed kept: 0.08 already exceeds the new period
    EXPECT_TRUE(frame(t, 1));
}

} // namespace
