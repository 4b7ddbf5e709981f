// FB_Camera: the view into the level: the world position of the screen's top-left corner.
#pragma once

namespace FB_Camera {

// World x of the left edge of the view, in pixels.
double getX();
// World y of the top edge of the view, in pixels.
double getY();

} // namespace FB_Camera
