// FB_DialogBox: one filled rectangle and its outline.
#include "FB_DialogBox.h"
#include "FB_GameScreen.h"

#include "FB_UtilsScreen.h"
#include "ZGraphic.h"

FB_DialogBox::FB_DialogBox(int32_t x_, int32_t y_, int32_t width_, int32_t height_)
    : x(x_), y(y_), width(width_), height(height_)
{
}

void FB_DialogBox::draw()
{
    // The corners are (x, y) and (x + width, y + height); the opaque grey fill is drawn first so
    // the black outline over it stays visible.
    const float x1 = (float)x, y1 = (float)y, x2 = (float)(x + width), y2 = (float)(y + height);
    if (getPrimitiveGraphic())
        getPrimitiveGraphic()->fillRect(x1, y1, x2, y2, 0.8f, 0.8f, 0.8f, 1.0f);
    drawRectOutline(x1, y1, x2, y2, 0.0, 0.0, 0.0, 1.0);
}
