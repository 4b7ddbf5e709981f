// FB_TextInput: focus, cursor blink, typing and the field's look.
#include "FB_TextInput.h"
#include "FB_GameScreen.h"

#include "FB_Fonts.h"
#include "FB_FrameTimer.h"
#include "FB_Mouse.h"
#include "FB_TextKeys.h"
#include "FB_Utils.h"
#include "FB_UtilsScreen.h"
#include "ZGraphic.h"
#include "ZText.h"

namespace {

// ASCII backspace.
const uint8_t BACKSPACE = 8;

} // namespace

// focused starts equal to focusLocked, so a locked field is focused from the start and clicks
// never change it.
FB_TextInput::FB_TextInput(int32_t x_, int32_t y_, int32_t width_, int32_t height_, int32_t maxLength_,
                           bool focusLocked_, bool digitsOnly_)
    : digitsOnly(digitsOnly_), maxLength(maxLength_), focused(focusLocked_), focusLocked(focusLocked_), x(x_), y(y_),
      width(width_), height(height_), keys(new FB_TextKeys)
{
    if (height == -1)
        height = FB_Fonts::getLineHeight(FB_FONT_WIDGET) + 2;
}

FB_TextInput::~FB_TextInput() { delete keys; }

bool FB_TextInput::isInside(int32_t px, int32_t py) const
{
    // Strict comparisons, so the outline pixels themselves do not count as inside.
    return px > x && px < x + width && py > y && py < y + height;
}

int32_t FB_TextInput::getInt() const { return parseInt(text.c_str()); }

// Writes the text directly, so neither maxLength nor the digits-only rule applies here.
void FB_TextInput::setInt(int32_t n) { text = intToString(n); }

void FB_TextInput::type(uint8_t c)
{
    // Backspace is handled before the length check, so a full field can still delete. On an empty
    // field it does nothing.
    if (c == BACKSPACE) {
        if (!text.empty())
            text.pop_back();
        return;
    }
    // With a maxLength of 0 or less, nothing can be typed.
    if ((int32_t)text.size() >= maxLength)
        return;
    if (digitsOnly && (c < '0' || c > '9'))
        return;
    text.push_back((char)c);
}

void FB_TextInput::update()
{
    // The watcher runs unfocused too, so a key held while the focus arrives does not type.
    keys->update();
    if (!focusLocked && FB_Mouse::leftPressed())
        focused = isInside(FB_Mouse::getX(), FB_Mouse::getY());
    if (!focused)
        return;
    // The blink only advances while focused. Resetting to 0 on each flip drops the time beyond the
    // period.
    blinkTime += FB_FrameTimer::frameDelta();
    if (blinkTime > blinkPeriod) {
        cursorVisible = !cursorVisible;
        blinkTime = 0.0;
    }
    const uint8_t c = keys->getTypedChar();
    // 0 means no character was typed this frame.
    if (c != 0)
        type(c);
}

void FB_TextInput::draw()
{
    const float x1 = (float)x, y1 = (float)y, x2 = (float)(x + width), y2 = (float)(y + height);
    if (getPrimitiveGraphic())
        getPrimitiveGraphic()->fillRect(x1, y1, x2, y2, 1.0f, 1.0f, 1.0f, 1.0f);
    drawRectOutline(x1, y1, x2, y2, 0.0, 0.0, 0.0, 1.0);
    ZText* font = FB_Fonts::getFont(FB_FONT_WIDGET);
    if (font)
        font->drawString(text.c_str(), x + 2, y + 1, -1, 1.0f);
    if (focused && cursorVisible && getPrimitiveGraphic()) {
        const float textWidth = font ? font->getStringWidth(text.c_str(), -1, 1.0f, 1.0f) : 0.0f;
        // The cursor sits 2 pixels right of the text's end, which was drawn from x + 2, and runs
        // from y + 2 to y + height - 2.
        const float cx = (float)(x + 4 + (int32_t)textWidth);
        getPrimitiveGraphic()->drawLine(cx, (float)(y + 2), cx, (float)(y + height - 2), 0.0f, 0.0f, 0.0f, 1.0f);
    }
}
