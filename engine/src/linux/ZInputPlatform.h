// The platform half of ZInput: the system cursor and where the system mouse is. The window
// feeds the mouse location from its events; ZInput reads it for the raw position.
#pragma once

#include <cstdint>

namespace ZInputPlatform {

// The system mouse location in the window's base coordinates (pixels, y up from the bottom of
// the drawable).
void setMouseLocation(int64_t x, int64_t yUp);
void getMouseLocation(int64_t* x, int64_t* yUp);
void showSystemCursor(bool show);
// Warps the system cursor to a point of the window in pixels, y down.
void warpMouse(void* nativeWindow, int64_t x, int64_t yDown);
// The same with y upward from the bottom of the window's drawable.
void warpMouseYUp(void* nativeWindow, int64_t x, int64_t yUp);
void sleepMicroseconds(int64_t us);

} // namespace ZInputPlatform
