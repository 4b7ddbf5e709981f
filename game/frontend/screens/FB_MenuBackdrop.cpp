// drawMenuBackdrop: bars and fill of the menu screens.
#include "FB_MenuBackdrop.h"

#include "FB_GameScreen.h"
#include "ZGraphic.h"

// top and bottom are bar heights and count only when their bar is on. The fill, in the panel
// colour, runs between the bars. Each bar is dark blue with a white line along its inner edge.
void drawMenuBackdrop(int32_t top, int32_t bottom, bool fill, bool topBar, bool bottomBar)
{
    ZGraphic* g = getPrimitiveGraphic();
    if (!g)
        return;
    const float w = (float)getScreenWidth(), h = (float)getScreenHeight();
    if (fill)
        g->fillRect(0, topBar ? (float)top : 0.0f, w, h - (bottomBar ? (float)bottom : 0.0f), 0.0627f, 0.098f,
                    0.133f, 1.0f);
    if (topBar) {
        g->fillRect(0, 0, w, (float)top, 0, 0, 0.2f, 1);
        g->drawLine(0, (float)top, w, (float)top, 1, 1, 1, 1);
    }
    if (bottomBar) {
        g->fillRect(0, h - (float)bottom, w, h, 0, 0, 0.2f, 1);
        g->drawLine(0, h - (float)bottom, w, h - (float)bottom, 1, 1, 1, 1);
    }
}
