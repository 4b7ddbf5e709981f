// FB_Camera: following the target. Frame pacing is capped by the window (at most 60 frames a
// second), which keeps the per-frame velocity smoothing the same on every display.
#include "FB_CameraTarget.h"

#include "FB_Entity.h"
#include "FB_FrameTimer.h"
#include "FB_Mouse.h"
#include "FB_World.h"

namespace {

const double HALF_WIDTH = 400.0;
const double HALF_HEIGHT = 300.0;
const double VIEW_WIDTH = 800.0;
const double VIEW_HEIGHT = 600.0;
const double EASE_RATE = 5.0;       // per second
const double CURSOR_LEAN = 0.3;     // of the cursor's offset from the screen centre
const double SMOOTHING = 0.2;       // per frame
const double LEAD = 1.5;            // seconds of smoothed velocity

FB_Entity* g_target = nullptr;
double g_smoothVX = 0.0, g_smoothVY = 0.0;

} // namespace

namespace FB_Camera {

void setTarget(FB_Entity* entity)
{
    g_target = entity;
    if (!entity)
        return;
    setPosition(entity->getX() - HALF_WIDTH, entity->getY() - HALF_HEIGHT);
    clampToBounds();
}

FB_Entity* getTarget() { return g_target; }

void update() { updateWithCursor(FB_Mouse::getX(), FB_Mouse::getY()); }

void updateWithCursor(double mouseX, double mouseY)
{
    if (!g_target)
        return;
    const double dt = FB_FrameTimer::frameDelta();
    double x = getX(), y = getY();
    x += dt * EASE_RATE * ((g_target->getX() - HALF_WIDTH - x) + CURSOR_LEAN * (mouseX - HALF_WIDTH));
    y += dt * EASE_RATE * ((g_target->getY() - HALF_HEIGHT - y) + CURSOR_LEAN * (mouseY - HALF_HEIGHT));
    g_smoothVX += SMOOTHING * (g_target->getVX() - g_smoothVX);
    g_smoothVY += SMOOTHING * (g_target->getVY() - g_smoothVY);
    x += dt * LEAD * g_smoothVX;
    y += dt * LEAD * g_smoothVY;
    setPosition(x, y);
    clampToBounds();
}

void clampToBounds()
{
    double x = getX(), y = getY();
    const double left = FB_World::getBoundLeft(), right = FB_World::getBoundRight();
    const double top = FB_World::getBoundTop(), bottom = FB_World::getBoundBottom();
    if (x < left)
        x = left;
    if (x > right - VIEW_WIDTH)
        x = right - VIEW_WIDTH;
    if (y < top)
        y = top;
    if (y > bottom - VIEW_HEIGHT)
        y = bottom - VIEW_HEIGHT;
    setPosition(x, y);
}

void forgetTarget(const FB_Entity* entity)
{
    if (entity && entity == g_target)
        g_target = nullptr;
}

void getSmoothedVelocity(double& vx, double& vy)
{
    vx = g_smoothVX;
    vy = g_smoothVY;
}

void reset()
{
    g_target = nullptr;
    g_smoothVX = g_smoothVY = 0.0;
    setPosition(0.0, 0.0);
}

} // namespace FB_Camera
