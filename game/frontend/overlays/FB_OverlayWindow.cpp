// The overlays' shared window helpers.
#include "FB_OverlayWindow.h"

#include "FB_Fonts.h"
#include "FB_GameScreen.h"
#include "FB_Sprite.h"
#include "FB_SpriteButton.h"
#include "FB_SpriteSheet.h"
#include "ZText.h"

// The right and bottom edges are x1 + width and y1 + height. For example, an 800 x 600 screen and
// a 300 x 400 window give x1 250, y1 100, x2 550 and y2 500. A window larger than the screen gets
// negative x1 or y1.
FB_OverlayRect centredWindow(int32_t width, int32_t height)
{
    FB_OverlayRect r;
    r.x1 = (getScreenWidth() - width) / 2;
    r.y1 = (getScreenHeight() - height) / 2;
    r.x2 = r.x1 + width;
    r.y2 = r.y1 + height;
    return r;
}

FB_SpriteSheet* makeTitleSheet(const char* file, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The caller owns the sheet and deletes it. The heading is always frame 0, which is the frame
    // drawTitle draws.
    FB_SpriteSheet* sheet = new FB_SpriteSheet(file, true, true);
    sheet->addFrame(left, top, right, bottom);
    return sheet;
}

void drawTitle(FB_SpriteSheet* title, int32_t y)
{
    // A null title draws nothing, so an overlay can call this whether or not its heading was made.
    if (title)
        title->drawFrame(0, (getScreenWidth() - 256) / 2, y, false, false);
}

void drawCentredLine(const std::string& text, int32_t y, float spacing)
{
    ZText* font = FB_Fonts::getFont(FB_FONT_MENU);
    // If the menu font is missing, the line is skipped without drawing anything.
    if (!font)
        return;
    font->setColour(1, 1, 1, 1);
    const int32_t middle = getScreenWidth() / 2;
    // The text is centred between middle - 50 and middle + 50, a 100-pixel span around the
    // screen's centre.
    font->drawStringCentered(text.c_str(), middle - 50, middle + 50, y, spacing);
}

int32_t centredButtonX(int32_t width) { return (getScreenWidth() - width) / 2; }

FB_SpriteButton* makeOverlayButton(FB_Sprite* sprite, int32_t y, const std::string& tooltip)
{
    // A null sprite counts as width 0. The button is still created, with its x at the screen's
    // middle.
    const int32_t width = sprite ? sprite->getWidth() : 0;
    FB_SpriteButton* button =
        new FB_SpriteButton(centredButtonX(width), y, sprite, 0, false, false, FB_BUTTON_STYLE_SPRITE);
    button->setTooltip(tooltip);
    return button;
}

void deleteOverlayButton(FB_SpriteButton*& button)
{
    // The pointer is cleared through the reference, so the caller's field is null afterwards. A
    // second call then deletes null, which does nothing.
    delete button;
    button = nullptr;
}
