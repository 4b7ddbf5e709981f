// FB_TextButton2: the two hit boxes, the click rules, and the three-piece look.
#include "FB_TextButton2.h"
#include "FB_GameScreen.h"

#include "FB_FrameTimer.h"
#include "FB_Mouse.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteButton.h"
#include "FB_SpriteSheet.h"
#include "FB_Tooltip.h"
#include "FB_TrueTypeFont.h"
#include "FB_TrueTypeFonts.h"
#include "FB_UtilsScreen.h"
#include "ZGraphic.h"

namespace {

// How long hoverTime must exceed before the tooltip becomes due.
const double TOOLTIP_DELAY = 0.7;
// The press box is this high whatever the hit height.
const int32_t PRESS_HEIGHT = 102;

// Rounds toward zero: 7 gives 6, and -3 gives -2.
int32_t evenFloor(int32_t v) { return v / 2 * 2; }

} // namespace

FB_TextButton2::FB_TextButton2(int32_t x_, int32_t y_, int32_t width_)
    : x(x_), y(y_), width(width_), hitWidth(width_)
{
}

FB_TextButton2::~FB_TextButton2() {}

bool FB_TextButton2::hitTestBox(int32_t px, int32_t py, int32_t w, int32_t h)
{
    // The centre uses the drawn position (offset included) and the picture height, not hitHeight.
    // Halving with w / 2 on both sides makes an odd box one pixel narrower: w 101 spans cx - 50 to
    // cx + 49.
    const int32_t cx = x + offsetX + width / 2;
    const int32_t cy = y + offsetY + height / 2;
    return px >= cx - w / 2 && px < cx + w / 2 && py >= cy - h / 2 && py < cy + h / 2;
}

// The press box ignores hitHeight and is always PRESS_HEIGHT high.
bool FB_TextButton2::hitTest(int32_t px, int32_t py) { return hitTestBox(px, py, hitWidth, PRESS_HEIGHT); }

bool FB_TextButton2::hitTestGrown(int32_t px, int32_t py)
{
    // Both sides are grown and truncated: hitWidth 200 and hitHeight 140 give a 260 x 182 box.
    return hitTestBox(px, py, (int32_t)(hitWidth * 1.3), (int32_t)(hitHeight * 1.3));
}

void FB_TextButton2::setTooltip(const std::string& text)
{
    tooltip = text;
    // Any text given here, empty or not, counts as a tooltip from now on.
    hasTooltip = true;
}

void FB_TextButton2::reset()
{
    // The disabled flag and the tooltip text are left as they are.
    pressedLook = false;
    armed = false;
    clicked = false;
    hover = false;
    hoverTime = 0.0;
}

void FB_TextButton2::update(bool inactive)
{
    if (inactive) {
        reset();
        return;
    }
    // This test reads hoverTime as left by the previous frame's tracking. The anchor is taken
    // once, when the tooltip first becomes due, so the tooltip stays where the mouse was then and
    // does not follow it.
    if (hoverTime > TOOLTIP_DELAY) {
        if (!tooltipDue) {
            tooltipDue = true;
            tooltipX = FB_Mouse::getX();
            tooltipY = FB_Mouse::getY();
        }
    } else {
        tooltipDue = false;
    }
    if (disabled) {
        // armed survives, as with the sprite button.
        pressedLook = false;
        clicked = false;
        hover = false;
        // Zeroing hoverTime here means the next update finds the tooltip no longer due.
        hoverTime = 0.0;
        return;
    }
    clicked = false;

    const int32_t mx = FB_Mouse::getX();
    const int32_t my = FB_Mouse::getY();
    // On the frame of a press only the tight box counts; on every other frame the grown box is
    // used.
    const bool inside = FB_Mouse::leftPressed() ? hitTest(mx, my) : hitTestGrown(mx, my);
    // Updates the five state fields through their references.
    trackButtonMouse(inside, armed, hover, pressedLook, clicked, hoverTime);
}

void FB_TextButton2::draw(double alpha)
{
    drawButton(alpha);
    // This only hands the tooltip to FB_Tooltip, which draws it later in the render step.
    drawTooltip();
}

void FB_TextButton2::drawTooltip()
{
    if (hasTooltip && tooltipDue)
        FB_Tooltip::show(tooltip, tooltipX, tooltipY);
}

void FB_TextButton2::drawButton(double alpha)
{
    int32_t left = x + offsetX;
    int32_t right = left + width;
    int32_t top = y + offsetY;
    // All three edges snap to even pixels, so the caption centring below starts from the snapped
    // left and top.
    if (getPixelSnap()) {
        left = evenFloor(left);
        right = evenFloor(right);
        top = evenFloor(top);
    }
    double brightness = 1.0;
    double a = alpha;
    // Disabled takes precedence: it halves the alpha and leaves brightness at 1, so a disabled
    // button never looks pressed.
    if (disabled)
        a = 0.5 * alpha;
    else if (pressedLook)
        brightness = 0.8;
    drawPieces(brightness, a, left, right, top);
    // The caption gets the full alpha; its grey colour is what marks a disabled button.
    drawCaption(alpha, left, top);
}

void FB_TextButton2::drawPieces(double brightness, double alpha, int32_t left, int32_t right, int32_t top)
{
    FB_SpriteSheet* leftCap = FB_SpriteBank::get(FB_SHEET_TEXTBUTTON2_LEFT);
    FB_SpriteSheet* middle = FB_SpriteBank::get(FB_SHEET_TEXTBUTTON2_MIDDLE);
    FB_SpriteSheet* rightCap = FB_SpriteBank::get(FB_SHEET_TEXTBUTTON2_RIGHT);
    const float b = (float)brightness, a = (float)alpha;
    if (leftCap) {
        leftCap->setColour(b, b, b, a);
        leftCap->drawFrameRotated(0, left, top, false, false, 0.0, 1.0, 1.0);
        // Each sheet goes back to opaque white after use, so later draws from the same sheet are
        // not tinted.
        leftCap->setColour(1.0f, 1.0f, 1.0f, 1.0f);
    }
    const int32_t rw = rightCap ? rightCap->getFrameWidth(0) : 0;
    if (rightCap) {
        rightCap->setColour(b, b, b, a);
        // The right cap is placed so that its right edge meets right.
        rightCap->drawFrameRotated(0, right - rw, top, false, false, 0.0, 1.0, 1.0);
        rightCap->setColour(1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (!middle)
        return;
    const int32_t mw = middle->getFrameWidth(0);
    // A middle piece without a picture has no width to repeat by.
    if (mw <= 0)
        return;
    const int32_t start = left + (leftCap ? leftCap->getFrameWidth(0) : 0);
    // n counts the whole middle widths that fit between the caps. Because k runs to n inclusive,
    // one more piece than fits is drawn, each given the line right - rw. For example, a span of
    // 160 and mw 30 give n 5, so six pieces start at start, start + 30, and so on up to start +
    // 150.
    const int32_t n = (right - rw - start) / mw;
    middle->setColour(b, b, b, a);
    for (int32_t k = 0; k <= n; ++k)
        middle->drawFrameLeftOfLine(0, start + k * mw, top, false, false, 0.0, 1.0, 1.0, right - rw);
    middle->setColour(1.0f, 1.0f, 1.0f, 1.0f);
}

void FB_TextButton2::drawCaption(double alpha, int32_t left, int32_t top)
{
    FB_TrueTypeFont* font = FB_TrueTypeFonts::instance()->getFont(FB_TTFONT_BUTTON);
    if (!font)
        return;
    const int32_t lh = font->getLineHeight();
    const int32_t tw = font->getTextWidth(caption);
    const int32_t cx = left + (width - tw) / 2;
    // For example, width 200 and tw 120 give cx = left + 40; height 140 and lh 30 give cy = top +
    // 55 - 2 = top + 53.
    const int32_t cy = top + (height - lh) / 2 - 2;
    if (disabled)
        font->setColour(0.5, 0.5, 0.5, alpha);
    else
        font->setColour(1.0, 1.0, 1.0, alpha);
    font->drawText(caption, cx, cy);
}

void FB_TextButton2::drawBox()
{
    const float x1 = (float)(x + offsetX), y1 = (float)(y + offsetY);
    const float x2 = x1 + (float)width, y2 = y1 + (float)height;
    if (getPrimitiveGraphic()) {
        // A translucent blue base. Pressed adds a dark wash and otherwise hover adds a light one,
        // so pressed wins over hover. The box ignores pixel snap and the disabled flag.
        getPrimitiveGraphic()->fillRect(x1, y1, x2, y2, 0.0f, 0.0f, 1.0f, 0.5f);
        if (pressedLook)
            getPrimitiveGraphic()->fillRect(x1, y1, x2, y2, 0.0f, 0.0f, 0.0f, 0.2f);
        else if (hover)
            getPrimitiveGraphic()->fillRect(x1, y1, x2, y2, 1.0f, 1.0f, 1.0f, 0.2f);
    }
    drawRectOutline(x1, y1, x2, y2, 0.0, 0.0, 0.0, 1.0);
}
