// FB_WindowFrame: the tile sheet and the tiled frame with its dark inside.
#include "FB_WindowFrame.h"
#include "FB_GameScreen.h"

#include "FB_SpriteSheet.h"
#include "ZGraphic.h"

namespace {

// Frame indices in the order the grid adds them: corners first, then edges.
enum {
    TILE_TOP_LEFT = 0,
    TILE_TOP_RIGHT = 1,
    TILE_BOTTOM_RIGHT = 2,
    TILE_BOTTOM_LEFT = 3,
    TILE_TOP = 4,
    TILE_RIGHT = 5,
    TILE_BOTTOM = 6,
    TILE_LEFT = 7
};

const int32_t TILE = 16;

FB_SpriteSheet* g_sheet = nullptr;

} // namespace

namespace FB_WindowFrame {

void load()
{
    // Screens load on every enter; a second load without an unload must not leak the sheet.
    delete g_sheet;
    g_sheet = new FB_SpriteSheet("windowframe.png", true, true);
    // Eight 16 x 16 frames cut from the picture as a grid.
    g_sheet->addFrameGrid(TILE, TILE, 8);
}

void unload()
{
    delete g_sheet;
    g_sheet = nullptr;
}

void draw(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!g_sheet)
        return;
    // Rounds toward zero to even numbers.
    x = x / 2 * 2;
    y = y / 2 * 2;
    const int32_t nw = width / TILE;
    const int32_t nh = height / TILE;
    // right and bottom are the top-left corners of the last tile column and row. For example,
    // width 100 gives nw 6, right = x + 80, and a frame spanning x to x + 96.
    const int32_t right = x + TILE * (nw - 1);
    const int32_t bottom = y + TILE * (nh - 1);
    // The dark fill runs from the centre of the first tile to the centre of the last. It is drawn
    // first, so the tiles' inner halves lie over it.
    if (getPrimitiveGraphic())
        getPrimitiveGraphic()->fillRect((float)(x + 8), (float)(y + 8), (float)(right + 8), (float)(bottom + 8), 0.0f,
                                   0.0f, 0.2f, 0.8f);
    g_sheet->drawFrame(TILE_TOP_LEFT, x, y, false, false);
    g_sheet->drawFrame(TILE_TOP_RIGHT, right, y, false, false);
    g_sheet->drawFrame(TILE_BOTTOM_RIGHT, right, bottom, false, false);
    g_sheet->drawFrame(TILE_BOTTOM_LEFT, x, bottom, false, false);
    // The edge tiles fill the gaps between the corners; with nw 2 there are none.
    for (int32_t k = 1; k <= nw - 2; ++k) {
        g_sheet->drawFrame(TILE_TOP, x + TILE * k, y, false, false);
        g_sheet->drawFrame(TILE_BOTTOM, x + TILE * k, bottom, false, false);
    }
    for (int32_t k = 1; k <= nh - 2; ++k) {
        g_sheet->drawFrame(TILE_LEFT, x, y + TILE * k, false, false);
        g_sheet->drawFrame(TILE_RIGHT, right, y + TILE * k, false, false);
    }
}

} // namespace FB_WindowFrame
