// FB_StillFrames: when a still screen may keep the frame on screen instead of drawing it
// again. Input wakes it (the window refuses to keep a frame after any event), and it keeps
// drawing for a while after, so that highlights and fades that follow the mouse settle; a
// frame is drawn now and then anyway. The game's per-frame rules still run every frame.
#pragma once

#include <cstdint>

class ZWindow;

namespace FB_StillFrames {

// Frames drawn after the last event or change of interval before frames may be kept.
const int32_t SETTLE_FRAMES = 30;
// The interval of a screen that changes only through input: a frame a second anyway.
const int32_t STILL_INTERVAL = 60;
// The interval of a screen whose only motion is slow (a pulsing glow).
const int32_t SLOW_INTERVAL = 4;

// Called once per frame before drawing with the screen's idle draw interval (1: draw every
// frame): true when the frame was kept (nothing to draw).
bool keepFrame(ZWindow* window, int32_t interval);
// Forgets the settling (tests).
void reset();

} // namespace FB_StillFrames
