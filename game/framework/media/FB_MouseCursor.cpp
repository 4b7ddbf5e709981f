// The game's own cursor sprites, drawn from the sprite bank; kept with the sprites so that the
// mouse state in the shell needs nothing above it.
#include "FB_Mouse.h"

#include "FB_SpriteBank.h"
#include "FB_SpriteSheet.h"

namespace {

void drawSheetFrame(int32_t sheetIndex, int32_t x, int32_t y)
{
    FB_SpriteSheet* sheet = FB_SpriteBank::get(sheetIndex);
    if (sheet)
        sheet->drawFrame(0, x, y, false, false);
}

} // namespace

namespace FB_Mouse {

void drawCursor()
{
    switch (getCursorKind()) {
    case FB_CURSOR_ARROW:
        drawSheetFrame(FB_SHEET_ARROWCURSOR, getX(), getY());
        break;
    case FB_CURSOR_CROSSHAIR:
        // Centred on the point.
        drawSheetFrame(FB_SHEET_CROSSHAIRCURSOR, getX() - 16, getY() - 16);
        break;
    case FB_CURSOR_HAND:
        // The fingertip is 12 pixels into the picture.
        drawSheetFrame(FB_SHEET_HAND, getX() - 12, getY());
        break;
    default:
        break;
    }
}

} // namespace FB_Mouse
