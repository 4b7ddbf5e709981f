// FB_Camera: the view stays at the world's origin until levels can be played.
#include "FB_Camera.h"

namespace FB_Camera {

double getX() { return 0.0; }
double getY() { return 0.0; }

} // namespace FB_Camera
