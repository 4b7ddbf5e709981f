// The frame-rate limiter and the frame-time average on a fake clock.
#include <gtest/gtest.h>

#include <vector>

#include "ZFrameTiming.h"

namespace {

int64_t g_now = 0;
int g_sleeps = 0;
int64_t g_oversleep = 0; // ms a wake-up comes after its deadline
bool g_frozen = false;   // a sleep that does not move the clock (a test clock with no sleep)

int64_t clockNow()
{
    return g_now;
}

void sleepUntil(int64_t deadline)
{
    ++g_sleeps;
    if (!g_frozen && g_now < deadline + g_oversleep)
        g_now = deadline + g_oversleep;
}

void resetFakes(int64_t now)
{
    g_now = now;
    g_sleeps = 0;
    g_oversleep = 0;
    g_frozen = false;
}

// Runs frames of the given work time through the limiter; answers each frame's length.
std::vector<int64_t> runFrames(ZFrameTiming* t, int64_t workMs, int frames)
{
    std::vector<int64_t> lengths;
    for (int i = 0; i < frames; ++i) {
        int64_t start = t->lastFrameTime;
        g_now += workMs;
        int64_t now = t->limit(g_now, clockNow, sleepUntil);
        t->record(now);
        if (start != -1)
            lengths.push_back(now - start);
    }
    return lengths;
}

} // namespace

TEST(FrameTiming, SixtyHertzLimitWaitsInThirdsWithOneSleepPerFrame)
{
    resetFakes(1000);
    ZFrameTiming t;
    t.maxFrameRate = 60;
    // The first frame after a reset is not held; then 16, 17, 17 repeat, a mean of 16.67 ms,
    // each reached with one sleep to the frame's deadline.
    EXPECT_EQ((std::vector<int64_t>{16, 17, 17, 16, 17, 17}), runFrames(&t, 5, 7));
    EXPECT_EQ(6, g_sleeps);
    // A late wake-up is made up by the next frame, so the mean stays on the target.
    resetFakes(1000);
    ZFrameTiming late;
    late.maxFrameRate = 60;
    g_oversleep = 1;
    std::vector<int64_t> lengths = runFrames(&late, 5, 61);
    int64_t sum = 0;
    for (int64_t l : lengths)
        sum += l;
    EXPECT_NEAR(1000.0, (double)sum, 17.0);
    // No limit, or a frame that already took its time: no sleep at all.
    resetFakes(1000);
    ZFrameTiming open;
    runFrames(&open, 5, 5);
    ZFrameTiming slow;
    slow.maxFrameRate = 60;
    runFrames(&slow, 20, 5);
    EXPECT_EQ(0, g_sleeps);
}

TEST(FrameTiming, CarryMakesUpOneSlowFrameButNeverAStall)
{
    resetFakes(1000);
    ZFrameTiming t;
    t.maxFrameRate = 60;
    runFrames(&t, 5, 4);
    // One slow frame: the next one is shortened by what it overran, then the pace is back.
    std::vector<int64_t> slow = runFrames(&t, 25, 1);
    EXPECT_EQ(25, slow[0]);
    std::vector<int64_t> after = runFrames(&t, 5, 4);
    EXPECT_EQ(8, after[0]);
    EXPECT_GE(after[1], 16);
    EXPECT_LE(after[1], 17);
    // A stall (a level load, a window drag, a stopped process) is not made up: the carry
    // never goes below minus one frame, so the very next frames are held to the limit again.
    const int64_t stalls[] = {40, 2000, 600000};
    for (int64_t stall : stalls) {
        ZFrameTiming s;
        s.maxFrameRate = 60;
        runFrames(&s, 5, 3);
        runFrames(&s, stall, 1);
        EXPECT_NEAR(-1000.0 / 60.0, s.limiterCarry, 0.01) << stall;
        // At most one frame is gained over the frames after it (5 + 11 ms here), then the
        // pace is back.
        std::vector<int64_t> next = runFrames(&s, 5, 6);
        EXPECT_EQ((std::vector<int64_t>{5, 11}), std::vector<int64_t>(next.begin(), next.begin() + 2)) << stall;
        for (size_t i = 2; i < next.size(); ++i) {
            EXPECT_GE(next[i], 16) << stall;
            EXPECT_LE(next[i], 17) << stall;
        }
    }
}

TEST(FrameTiming, ClockThatDoesNotMoveOrStepsBackNeverHangs)
{
    // A test clock with no sleep stays where it is: one sleep, then the frame goes on.
    resetFakes(1000);
    g_frozen = true;
    ZFrameTiming t;
    t.maxFrameRate = 60;
    runFrames(&t, 1, 20);
    EXPECT_EQ(19, g_sleeps);
    EXPECT_LE(t.limiterCarry, 1000.0 / 60.0 + 0.01);
    // A clock restarted below the last frame is not measured against it, nor waited for.
    resetFakes(1000);
    ZFrameTiming r;
    r.maxFrameRate = 60;
    runFrames(&r, 5, 3);
    double carry = r.limiterCarry;
    g_now = 10;
    EXPECT_EQ(10, r.limit(g_now, clockNow, sleepUntil));
    EXPECT_EQ(2, g_sleeps);
    EXPECT_DOUBLE_EQ(carry, r.limiterCarry);
}

TEST(FrameTiming, AverageAndStallClamp)
{
    resetFakes(1000);
    ZFrameTiming t;
    EXPECT_DOUBLE_EQ(1000.0 / 60.0, t.getAverage());
    t.record(g_now);
    EXPECT_DOUBLE_EQ(1000.0 / 60.0, t.getAverage()); // a first sample of 0 is no information
    g_now += 20;
    t.record(g_now);
    EXPECT_DOUBLE_EQ(10.0, t.getAverage());
    g_now += 5000;
    t.record(g_now);
    EXPECT_DOUBLE_EQ(2000.0, t.frameSamples[7]);
    for (int i = 0; i < 10; ++i) {
        g_now += 8;
        t.record(g_now);
    }
    EXPECT_EQ(8, t.frameSampleCount);
    EXPECT_DOUBLE_EQ(8.0, t.getAverage());
    t.reset();
    EXPECT_EQ(-1, t.lastFrameTime);
    EXPECT_DOUBLE_EQ(1000.0 / 60.0, t.getAverage());
}
