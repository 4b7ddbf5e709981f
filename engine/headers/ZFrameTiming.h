// Frame timing of the game window: the frame-rate limiter and the average of the last eight
// frame times. Platform-free; the window feeds it the engine clock, tests feed it a fake one.
#pragma once

#include <cstdint>

struct ZFrameTiming {
    typedef int64_t (*Clock)();
    typedef void (*SleepUntil)(int64_t deadline); // sleeps until the clock reads deadline

    int64_t maxFrameRate = 0; // 0: no limit
    // ms carried so that the mean frame meets the target; double, so that thirds of a
    // millisecond add up exactly and a 60 Hz limit waits 16, 17, 17 ms in turn. Held within
    // one frame either way: one slow frame is made up by the next, a stall is not (running
    // uncapped afterwards would speed up every per-frame rule).
    double limiterCarry = 0;
    int64_t lastFrameTime = -1;
    double frameSamples[8] = {};
    int64_t frameSampleCount = 0;
    double averageFrameTime = 0;

    // Forgets the last frame time and the samples; the carry is kept.
    void reset();
    // Holds the frame until the limit is met, in one sleep to the frame's deadline; answers
    // the clock reading after the wait.
    int64_t limit(int64_t now, Clock clock, SleepUntil sleepUntil);
    // Records the frame that ends at now.
    void record(int64_t now);
    // The mean frame time, or 1000 / 60 while none above 0 is known.
    double getAverage() const;
};
