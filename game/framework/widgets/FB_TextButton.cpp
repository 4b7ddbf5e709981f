// FB_TextButton: the click rules of the rectangle button and the look it shares with the
// toggle buttons.
#include "FB_TextButton.h"
#include "FB_GameScreen.h"

#include "FB_Fonts.h"
#include "FB_Mouse.h"
#include "FB_UtilsScreen.h"
#include "ZGraphic.h"
#include "ZText.h"

// Rounds toward zero after adding the margin: a caption 47.6 pixels wide gives 57. Without the
// widget font the width is 0 + 10 = 10.
int32_t captionButtonWidth(const std::string& caption)
{
    ZText* font = FB_Fonts::getFont(FB_FONT_WIDGET);
    const float w = font ? font->getStringWidth(caption.c_str(), -1, 1.0f, 1.0f) : 0.0f;
    return (int32_t)(w + 10.0f);
}

void drawCaptionButton(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& caption, bool lit,
                       bool hover)
{
    // The right and bottom edges are x + width and y + height. Without a primitive graphic the
    // fill is skipped, but the outline and caption are still drawn.
    const float x1 = (float)x, y1 = (float)y, x2 = (float)(x + width), y2 = (float)(y + height);
    if (getPrimitiveGraphic()) {
        if (lit)
            getPrimitiveGraphic()->fillRect(x1, y1, x2, y2, 1.0f, 0.5f, 0.5f, 1.0f);
        else
            getPrimitiveGraphic()->fillRect(x1, y1, x2, y2, 0.75f, 0.75f, 1.0f, 1.0f);
    }
    if (hover)
        drawRectOutline(x1, y1, x2, y2, 0.25, 0.25, 1.0, 1.0);
    else
        drawRectOutline(x1, y1, x2, y2, 0.0, 0.0, 0.0, 1.0);
    ZText* font = FB_Fonts::getFont(FB_FONT_WIDGET);
    if (font)
        font->drawStringCentered(caption.c_str(), x, x + width, y, 1.0f);
}

FB_TextButton::FB_TextButton(int32_t x_, int32_t y_, int32_t width_, int32_t height_, const std::string& caption_)
    : x(x_), y(y_), width(width_), height(height_), caption(caption_)
{
    // Only -1 picks the default; any other value, including another negative one, is kept as
    // given.
    if (width == -1)
        width = captionButtonWidth(caption);
    if (height == -1)
        height = 20;
}

FB_TextButton::~FB_TextButton() {}

bool FB_TextButton::isInside(int32_t px, int32_t py) const
{
    // The box is half-open: with x 10 and width 20, columns 10 to 29 count and 30 does not.
    return px >= x && px < x + width && py >= y && py < y + height;
}

void FB_TextButton::update()
{
    // Cleared at the start of every update, so isClicked is true for one frame only.
    clicked = false;
    const bool down = FB_Mouse::isLeftDown();
    if (isInside(FB_Mouse::getX(), FB_Mouse::getY())) {
        FB_Mouse::setHandCursor();
        // There is hover only while the mouse button is up, so holding the button over the field
        // shows no blue outline.
        hover = !down;
        // Only a press that starts inside arms the button. Leaving the button clears pressedLook
        // but keeps armed, so coming back while still held shows it pressed again.
        if (FB_Mouse::leftPressed()) {
            armed = true;
            pressedLook = true;
        } else if (armed) {
            pressedLook = true;
        }
        // The click is taken before the block below clears armed in this same frame. A release
        // outside never clicks, because armed is dropped as soon as the button is up.
        if (FB_Mouse::leftReleased() && armed)
            clicked = true;
    } else {
        hover = false;
        pressedLook = false;
    }
    if (!down) {
        pressedLook = false;
        armed = false;
    }
}

void FB_TextButton::draw() { drawCaptionButton(x, y, width, height, caption, pressedLook, hover); }
