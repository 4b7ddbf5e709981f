// FB_Camera: the view into the level: the world position of the screen's top-left corner.
// Drawing and positional sound read it; the world's camera (which entity it follows, how it
// eases and where it stops) moves it through setPosition.
#pragma once

namespace FB_Camera {

// World x of the left edge of the view, in pixels.
double getX();
// World y of the top edge of the view, in pixels.
double getY();
void setPosition(double x, double y);

} // namespace FB_Camera
