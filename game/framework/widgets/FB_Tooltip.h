// FB_Tooltip: the one tooltip of the program. A widget that wants its tooltip seen hands it
// over while drawing; the render step draws it once, on top of the screen, after the current
// state, and hides it again. So a tooltip lasts one frame unless it is shown again, and the
// last show of a frame wins.
#pragma once

#include <cstdint>
#include <string>

namespace FB_Tooltip {

// Hidden, empty text, zero box.
void init();
void shutdown();
// Shows text for this frame in a box below and right of (x, y); the box moves to the left of
// or above the point where it would leave the screen.
void show(const std::string& text, int32_t x, int32_t y);
// Draws the tooltip when one was shown this frame, then hides it.
void draw();
// Whether the last draw drew a tooltip (tests).
bool wasDrawn();

} // namespace FB_Tooltip
