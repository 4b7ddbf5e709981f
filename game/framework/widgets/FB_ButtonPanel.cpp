// FB_ButtonPanel: row layout with wrapping, the bottom-of-screen shift, and the click poll.
#include "FB_ButtonPanel.h"
#include "FB_GameScreen.h"

#include "FB_Sprite.h"
#include "FB_SpriteButton.h"
#include "FB_UtilsScreen.h"
#include "ZGraphic.h"

// The first button sits one spacing inside the panel: top is y - 15 and the first row starts at y
// - 5, which is 10 below it, and at x + 10.
FB_ButtonPanel::FB_ButtonPanel(int32_t maxWidth_, int32_t x_, int32_t y_)
    : x(x_), top(y_ - 15), maxWidth(maxWidth_), cursorX(x_ + 10), cursorY(y_ - 5), rowBottom(y_ - 5)
{
}

FB_ButtonPanel::~FB_ButtonPanel()
{
    for (FB_SpriteButton* button : buttons)
        delete button;
}

void FB_ButtonPanel::addButton(FB_Sprite* sprite, int32_t angle, bool flipX, bool flipY)
{
    const int32_t w = sprite ? sprite->getWidth() : 0;
    const int32_t h = sprite ? sprite->getHeight() : 0;
    // The row wraps when the button and its trailing gap would pass the right edge, e.g. x 100,
    // maxWidth 200, cursorX 260, w 40 gives 310 > 300, so it goes to rowBottom + 10 at x 110; a
    // button wider than the panel still gets placed, alone on its row.
    if (cursorX + w + spacing > x + maxWidth) {
        cursorY = rowBottom + spacing;
        cursorX = x + spacing;
    }
    buttons.push_back(new FB_SpriteButton(cursorX, cursorY, sprite, angle, flipX, flipY, FB_BUTTON_STYLE_BOX));
    cursorX += w + spacing;
    if (cursorY + h > rowBottom)
        rowBottom = cursorY + h;
    // cursorX already includes the gap after the last button, so the right margin equals spacing,
    // as the bottom margin does below.
    if (cursorX - x > width)
        width = cursorX - x;
    height = rowBottom + spacing - top;
    // Example: screen height 600 and rowBottom + spacing 610 give d = 25, so the panel now ends at
    // 585; the cursor moves too, so later buttons land in the moved rows, and height stays the
    // same because top and rowBottom move together.
    if (rowBottom + spacing > getScreenHeight()) {
        const int32_t d = rowBottom + spacing - getScreenHeight() + 15;
        top -= d;
        cursorY -= d;
        rowBottom -= d;
        for (FB_SpriteButton* button : buttons)
            button->setY(button->getY() - d);
    }
}

void FB_ButtonPanel::update()
{
    // Cleared on each update, so a click is reported only for the update in which it happened.
    pressedIndex = -1;
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->update(false);
        if (buttons[i]->isClicked())
            pressedIndex = (int32_t)i;
    }
}

bool FB_ButtonPanel::contains(int32_t px, int32_t py) const
{
    return px > x && px < x + width && py > top && py < top + height;
}

void FB_ButtonPanel::draw()
{
    // The translucent fill and outline go down before the buttons so the buttons show on top of
    // them.
    const float x1 = (float)x, y1 = (float)top, x2 = (float)(x + width), y2 = (float)(top + height);
    if (getPrimitiveGraphic())
        getPrimitiveGraphic()->fillRect(x1, y1, x2, y2, 1.0f, 1.0f, 0.8f, 0.8f);
    drawRectOutline(x1, y1, x2, y2, 0.0, 0.0, 0.0, 1.0);
    for (FB_SpriteButton* button : buttons)
        button->draw();
}
