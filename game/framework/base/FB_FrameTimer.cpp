// The frame timer over ZMiscTools::getTimeMs; tests drive it through the engine clock's
// replaceable source.
#include "FB_FrameTimer.h"

#include <cstdint>

#include "ZMiscTools.h"

namespace {

uint64_t g_lastTime = 0;
double g_frameDelta = 0;
double g_totalTime = 0;
double g_timeScale = 1.0;

const double MIN_FRAME = 0.001;
const double MAX_FRAME = 0.05;

} // namespace

namespace FB_FrameTimer {

void start() { g_lastTime = static_cast<uint64_t>(ZMiscTools::getTimeMs()); }

void tick()
{
    uint64_t now = static_cast<uint64_t>(ZMiscTools::getTimeMs());
    // Unsigned on purpose: a clock that steps back gives a huge difference, which the
    // clamp turns into one long frame instead of a negative one.
    double d = static_cast<double>(now - g_lastTime) / 1000.0;
    if (d < MIN_FRAME)
        d = MIN_FRAME;
    if (d > MAX_FRAME)
        d = MAX_FRAME;
    g_frameDelta = d * g_timeScale;
    g_lastTime = now;
    g_totalTime += g_frameDelta;
}

double frameDelta() { return g_frameDelta; }

double getTotalTime() { return g_totalTime; }

void setTimeScale(double factor) { g_timeScale = factor; }

void shutdown() {}

void reset()
{
    g_lastTime = 0;
    g_frameDelta = 0;
    g_totalTime = 0;
    g_timeScale = 1.0;
}

} // namespace FB_FrameTimer
