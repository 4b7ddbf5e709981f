// The frame-rate limiter and the frame-time average on a fake clock.
#include <gtest/gtest.h>

#include <vector>

#include "ZFrameTiming.h"

namespace {

int64_t g_now = 0;

int64_t clockNow()
{
    return g_now;
}

void sleepOneMs()
{
    ++g_now;
}

// Runs frames of the given work time through the limiter; answers each frame's length.
std::vector<int64_t> runFrames(ZFrameTiming* t, int64_t workMs, int frames)
{
    std::vector<int64_t> lengths;
    for (int i = 0; i < frames; ++i) {
        int64_t start = t->lastFrameTime;
        g_now += workMs;
        int64_t now = t->limit(g_now, clockNow, sleepOneMs);
        t->record(now);
        if (start != -1)
            lengths.push_back(now - start);
    }
    return lengths;
}

} // namespace

TEST(FrameTiming, SixtyHertzLimitWaitsInThirds)
{
    g_now = 1000;
    ZFrameTiming t;
    t.maxFrameRate = 60;
    // The first frame after a reset is not held; then 16, 17, 17 repeat, a mean of 16.67 ms.
    EXPECT_EQ((std::vector<int64_t>{16, 17, 17, 16, 17, 17}), runFrames(&t, 5, 7));
}

TEST(FrameTiming, SlowFramesAreNotHeldAndBuildNegativeCarry)
{
    g_now = 1000;
    ZFrameTiming t;
    t.maxFrameRate = 60;
    EXPECT_EQ((std::vector<int64_t>{30, 30, 30}), runFrames(&t, 30, 4));
    EXPECT_NEAR(-40.0, t.limiterCarry, 0.01);
    // Fast frames are let through until the carry is spent.
    std::vector<int64_t> fast = runFrames(&t, 5, 4);
    EXPECT_EQ(5, fast[0]);
}

TEST(FrameTiming, AverageAndStallClamp)
{
    g_now = 1000;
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
