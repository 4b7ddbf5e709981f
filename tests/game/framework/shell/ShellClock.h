// Drives the frame timer from a test clock: each frame() advances the engine clock by a fixed
// step and ticks the timer, so frame deltas are exact.
#pragma once

#include <cstdint>

#include "FB_FrameTimer.h"
#include "ZMiscTools.h"

class ShellClock {
public:
    explicit ShellClock(uint64_t stepMs)
    {
        s_nanoseconds = 1000000000ull;
        m_stepMs = stepMs;
        ZMiscTools::setClockSource(read);
        FB_FrameTimer::reset();
        FB_FrameTimer::start();
    }
    ~ShellClock() { ZMiscTools::setClockSource(nullptr); }
    ShellClock(const ShellClock&) = delete;
    ShellClock& operator=(const ShellClock&) = delete;

    void frame()
    {
        s_nanoseconds += m_stepMs * 1000000ull;
        FB_FrameTimer::tick();
    }

private:
    static uint64_t read() { return s_nanoseconds; }
    static inline uint64_t s_nanoseconds = 0;
    uint64_t m_stepMs;
};
