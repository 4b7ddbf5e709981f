// The shared helpers that need the mouse, the keys or the shell's drawing picture, kept apart
// from the stateless math and text helpers of FB_Utils.
#pragma once

// Any key or click that skips a logo or help screen: a mouse button released this frame,
// Return, the arrows, space, shifts, controls, backspace or tab held, Escape released, or a
// letter or digit held. Escape's release is consumed only when nothing before it counted.
bool isAnyKeyOrClick();

// The outline of the rectangle (x1, y1)-(x2, y2) in four lines on the primitive picture: top,
// bottom, left, right.
void drawRectOutline(double x1, double y1, double x2, double y2, double r, double g, double b, double a);
