// FB_Mouse: the per-frame mouse snapshot and the cursor kind the current screen chose.
#include "FB_Mouse.h"

#include "ZInput.h"

namespace {

int32_t g_x = 0, g_y = 0;
bool g_left = false, g_right = false;
// Last frame's buttons, which the edge queries compare against.
bool g_previousLeft = false, g_previousRight = false;
// Kept only for drawCursor and never reset per frame, so a screen's choice lasts until another set
// call or init.
int32_t g_cursorKind = FB_CURSOR_ARROW;

} // namespace

namespace FB_Mouse {

void init()
{
    g_x = g_y = 0;
    g_left = g_right = g_previousLeft = g_previousRight = false;
    g_cursorKind = FB_CURSOR_ARROW;
    ZInput::hideCursor();
}

void shutdown() { ZInput::showCursor(); }

// The copy is made before the new read, so an edge lasts exactly one frame: a button held over
// many frames reports leftPressed only in the first.
void poll()
{
    g_previousLeft = g_left;
    g_previousRight = g_right;
    g_x = ZInput::getMouseX();
    g_y = ZInput::getMouseY();
    g_left = ZInput::isLeftButtonDown();
    g_right = ZInput::isRightButtonDown();
}

int32_t getX() { return g_x; }
int32_t getY() { return g_y; }
bool isLeftDown() { return g_left; }
bool leftPressed() { return g_left && !g_previousLeft; }
bool leftReleased() { return !g_left && g_previousLeft; }
bool isRightDown() { return g_right; }
bool rightPressed() { return g_right && !g_previousRight; }
bool rightReleased() { return !g_right && g_previousRight; }

void setArrowCursor() { g_cursorKind = FB_CURSOR_ARROW; }
void setCrosshairCursor() { g_cursorKind = FB_CURSOR_CROSSHAIR; }
void setHandCursor() { g_cursorKind = FB_CURSOR_HAND; }
int32_t getCursorKind() { return g_cursorKind; }

} // namespace FB_Mouse
