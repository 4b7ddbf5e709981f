// FB_StillFrames: when a still screen may keep the frame on screen instead of drawing it
// again. Input wakes it (the window refuses to keep a frame after any event), and it keeps
// drawing for a while after, so that highlights and fades that follow the mouse settle; a
// frame is drawn now and then anyway. The game's per-frame rules still run every frame.
#pragma once

#include <cstdint>

class ZWindow;

namespace FB_StillFrames {

// Frames drawn after the last event or change of screen before frames may be kept.
const int32_t SETTLE_FRAMES = 30;
// At least one frame in this many is drawn.
const int32_t REFRESH_FRAMES = 60;

// Called once per frame before drawing: true when the frame was kept (nothing to draw).
bool keepFrame(ZWindow* window, bool stateIsStill);
// Forgets the settling (tests).
void reset();

} // namespace FB_StillFrames
