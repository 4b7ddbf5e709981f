// FB_Mouse: the per-frame mouse snapshot and the game's own cursor sprites.
#include "FB_Mouse.h"

#include "FB_SpriteBank.h"
#include "FB_SpriteSheet.h"
#include "ZInput.h"

namespace {

// The snapshot that poll takes once per frame; every getter reads it, so all reads in a frame
// agree.
int32_t g_x = 0, g_y = 0;
bool g_left = false, g_right = false;
// Kept from the poll before, so the edge tests are true only in the one frame where the state
// changes.
bool g_previousLeft = false, g_previousRight = false;
int32_t g_cursorKind = FB_CURSOR_ARROW;

void drawSheetFrame(int32_t sheetIndex, int32_t x, int32_t y)
{
    FB_SpriteSheet* sheet = FB_SpriteBank::get(sheetIndex);
    // A sheet that is not in the bank draws nothing.
    if (sheet)
        sheet->drawFrame(0, x, y, false, false);
}

} // namespace

namespace FB_Mouse {

void init()
{
    g_x = g_y = 0;
    g_left = g_right = g_previousLeft = g_previousRight = false;
    g_cursorKind = FB_CURSOR_ARROW;
    // The system cursor stays hidden while drawCursor draws the game's own; shutdown shows it
    // again.
    ZInput::hideCursor();
}

void shutdown() { ZInput::showCursor(); }

void poll()
{
    // These are copied before the new reads; polling twice in one frame would lose a press or
    // release edge.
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

void drawCursor()
{
    switch (g_cursorKind) {
    case FB_CURSOR_ARROW:
        drawSheetFrame(FB_SHEET_ARROWCURSOR, g_x, g_y);
        break;
    case FB_CURSOR_CROSSHAIR:
        // Centred on the point.
        drawSheetFrame(FB_SHEET_CROSSHAIRCURSOR, g_x - 16, g_y - 16);
        break;
    case FB_CURSOR_HAND:
        // The fingertip is 12 pixels into the picture.
        drawSheetFrame(FB_SHEET_HAND, g_x - 12, g_y);
        break;
    // Any other cursor kind draws nothing.
    default:
        break;
    }
}

} // namespace FB_Mouse
