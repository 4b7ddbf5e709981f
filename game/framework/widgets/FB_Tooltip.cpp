// FB_Tooltip: placement from the menu font's measure, drawing in the widget font.
#include "FB_Tooltip.h"
#include "FB_GameScreen.h"

#include "FB_Fonts.h"
#include "FB_UtilsScreen.h"
#include "ZGraphic.h"
#include "ZText.h"

namespace {

// Set by show and cleared by draw, so the flag covers one frame.
bool g_shown = false;
// Copies g_shown at the start of draw, before it is cleared, for wasDrawn.
bool g_drawn = false;
std::string g_text;
int32_t g_left = 0, g_top = 0, g_right = 0, g_bottom = 0;

} // namespace

namespace FB_Tooltip {

void init()
{
    g_shown = false;
    g_text.clear();
    g_left = g_top = g_right = g_bottom = 0;
}

void shutdown() {}

void show(const std::string& text, int32_t x, int32_t y)
{
    g_shown = true;
    g_text = text;
    ZText* font = FB_Fonts::getFont(FB_FONT_MENU);
    const float textWidth = font ? font->getStringWidth(text.c_str(), -1, 1.0f, 1.0f) : 0.0f;
    // 8 pixels of padding for the text drawn at left + 4, plus 1.
    const int32_t w = (int32_t)(textWidth + 8.0f + 1.0f);
    const int32_t h = FB_Fonts::getLineHeight(FB_FONT_MENU) + 4;
    int32_t right = x + 16 + w;
    // By default the box's right edge is x + 16 + w and its bottom is y + 32 + h. When that
    // overflows, the edge moves to 2 pixels before the point. For example, x 790, w 100 on an
    // 800-wide screen gives right 788 and left 688.
    int32_t bottom = y + 32 + h;
    if (right > getScreenWidth())
        right = x - 2;
    if (bottom > getScreenHeight())
        bottom = y - 2;
    g_right = right;
    g_bottom = bottom;
    g_left = right - w;
    g_top = bottom - h;
}

void draw()
{
    g_drawn = g_shown;
    if (!g_shown)
        return;
    const float l = (float)g_left, t = (float)g_top, r = (float)g_right, b = (float)g_bottom;
    if (getPrimitiveGraphic())
        getPrimitiveGraphic()->fillRect(l, t, r, b, 1.0f, 1.0f, 1.0f, 1.0f);
    drawRectOutline(l, t, r, b, 0.0, 0.0, 0.0, 1.0);
    ZText* font = FB_Fonts::getFont(FB_FONT_WIDGET);
    if (font)
        font->drawString(g_text.c_str(), g_left + 4, g_top + 2, -1, 1.0f);
    // Hidden again, so the next frame shows nothing unless show is called again.
    g_shown = false;
}

bool wasDrawn()
{
    return g_drawn;
}

} // namespace FB_Tooltip
