// FB_Camera: the view's position; it starts at the world's origin.
#include "FB_Camera.h"

namespace {

double g_x = 0.0;
double g_y = 0.0;

} // namespace

namespace FB_Camera {

double getX() { return g_x; }
double getY() { return g_y; }

void setPosition(double x, double y)
{
    g_x = x;
    g_y = y;
}

} // namespace FB_Camera
