// The screen-bound shared helpers.
#include "FB_UtilsScreen.h"
#include "FB_GameScreen.h"

#include "FB_EscapeKey.h"
#include "FB_Mouse.h"
#include "ZGraphic.h"
#include "ZInput.h"

namespace {

// True when any key code from first to last, both ends included, is held this frame; every code in
// between is tested, so the range must hold only wanted keys.
bool anyKeyDown(uint32_t first, uint32_t last)
{
    for (uint32_t key = first; key <= last; ++key) {
        if (ZInput::isKeyDown(key))
            return true;
    }
    return false;
}

} // namespace

bool isAnyKeyOrClick()
{
    // A left or right button released this frame counts before any key is looked at, and the
    // checks stop at the first that counts.
    if (FB_Mouse::leftReleased() || FB_Mouse::rightReleased())
        return true;
    // Codes 0 to 9 are tested as one inclusive span alongside the named keys.
    if (ZInput::isKeyDown(Z_KEY_RETURN) || anyKeyDown(0, 9) || ZInput::isKeyDown(Z_KEY_BACKSPACE) ||
        ZInput::isKeyDown(Z_KEY_TAB))
        return true;
    if (FB_EscapeKey::wasReleased())
        return true;
    // Every code from Z_KEY_A through Z_KEY_KEYPAD9 counts, including any codes that lie between
    // those two.
    return anyKeyDown(Z_KEY_A, Z_KEY_KEYPAD9);
}

// Without a primitive picture nothing is drawn; the doubles are narrowed to float once and shared
// by all four lines, which meet at the same corners.
void drawRectOutline(double x1, double y1, double x2, double y2, double r, double g, double b, double a)
{
    if (!getPrimitiveGraphic())
        return;
    float fx1 = (float)x1, fy1 = (float)y1, fx2 = (float)x2, fy2 = (float)y2;
    float fr = (float)r, fg = (float)g, fb = (float)b, fa = (float)a;
    getPrimitiveGraphic()->drawLine(fx1, fy1, fx2, fy1, fr, fg, fb, fa);
    getPrimitiveGraphic()->drawLine(fx1, fy2, fx2, fy2, fr, fg, fb, fa);
    getPrimitiveGraphic()->drawLine(fx1, fy1, fx1, fy2, fr, fg, fb, fa);
    getPrimitiveGraphic()->drawLine(fx2, fy1, fx2, fy2, fr, fg, fb, fa);
}
