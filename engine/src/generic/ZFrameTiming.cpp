// Frame-rate limiter and frame-time average of the game window.
#include "ZFrameTiming.h"

void ZFrameTiming::reset()
{
    lastFrameTime = -1;
    for (double& s : frameSamples)
        s = 0;
    frameSampleCount = 0;
    averageFrameTime = 0;
}

int64_t ZFrameTiming::limit(int64_t now, Clock clock, SleepUntil sleepUntil)
{
    // A clock that reads before the last frame was restarted: nothing to measure against.
    if (maxFrameRate <= 0 || lastFrameTime == -1 || now < lastFrameTime)
        return now;
    double target = 1000.0 / (double)maxFrameRate;
    int64_t deadline = lastFrameTime + (int64_t)(target + limiterCarry);
    if (now < deadline) {
        sleepUntil(deadline);
        int64_t woken = clock();
        if (woken > now)
            now = woken;
    }
    double carry = limiterCarry + target - (double)(now - lastFrameTime);
    limiterCarry = carry < -target ? -target : carry > target ? target : carry;
    return now;
}

void ZFrameTiming::record(int64_t now)
{
    double frameTime = 0;
    if (lastFrameTime != -1) {
        int64_t d = now - lastFrameTime;
        // A stall (debugger, modal alert) never enters the samples as more than two seconds.
        frameTime = (double)(d < 0 ? 0 : d > 2000 ? 2000 : d);
    }
    lastFrameTime = now;
    for (int i = 0; i < 7; ++i)
        frameSamples[i] = frameSamples[i + 1];
    frameSamples[7] = frameTime;
    double sum = 0;
    for (double s : frameSamples)
        sum += s;
    if (frameSampleCount < 8)
        ++frameSampleCount;
    averageFrameTime = sum / (double)frameSampleCount;
}

double ZFrameTiming::getAverage() const
{
    return averageFrameTime > 0 ? averageFrameTime : 1000.0 / 60.0;
}
