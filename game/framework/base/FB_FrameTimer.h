// The frame timer: measures each frame once from the engine clock and hands the same length
// (seconds, clamped to 1-50 ms, times the time scale) to every caller for the rest of the
// frame. Below 20 frames per second the game runs slower than real time instead of taking
// larger steps, so the total time is game time, not wall time.
#pragma once

namespace FB_FrameTimer {

// Remembers the clock; run once at start-up, after the window exists.
void start();
// Measures the frame; the first step of every update.
void tick();
// Seconds of the current frame; 0 until the first tick.
double frameDelta();
// Sum of all frame deltas since start-up.
double getTotalTime();
void setTimeScale(double factor);
void shutdown();

// Back to the state before start (tests).
void reset();

} // namespace FB_FrameTimer
