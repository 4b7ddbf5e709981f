// The in-game menu windows' shared frame, heading and button column.
#include "FB_OverlayPanel.h"

#include "FB_MenuButtons.h"
#include "FB_SoundFX.h"
#include "FB_SpriteButton.h"
#include "FB_SpriteSheet.h"
#include "FB_WindowFrame.h"
#include "ZLog.h"

void FB_OverlayPanel::open(const char* titleFile, int32_t titleTop, int32_t titleBottom, int32_t windowWidth,
                           int32_t windowHeight)
{
    close();
    titleSheet = makeTitleSheet(titleFile, 0, titleTop, 256, titleBottom);
    FB_MenuButtons::load();
    width = windowWidth;
    height = windowHeight;
    rect = centredWindow(width, height);
    FB_WindowFrame::load();
    stopChargeUpSound();
    opened = true;
}

void FB_OverlayPanel::addButton(FB_SpriteButton*& slot, FB_Sprite* sprite, int32_t y, const std::string& tooltip)
{
    if (buttonCount >= MAX_BUTTONS) {
        ZLog::write("FB_OverlayPanel: too many buttons for one window");
        return;
    }
    slot = makeOverlayButton(sprite, y, tooltip);
    slots[buttonCount++] = &slot;
}

void FB_OverlayPanel::close()
{
    if (!opened)
        return;
    opened = false;
    delete titleSheet;
    titleSheet = nullptr;
    FB_MenuButtons::unload();
    for (int32_t i = 0; i < buttonCount; ++i) {
        deleteOverlayButton(*slots[i]);
        slots[i] = nullptr;
    }
    buttonCount = 0;
    FB_WindowFrame::unload();
}

void FB_OverlayPanel::updateButtons()
{
    for (int32_t i = 0; i < buttonCount; ++i)
        (*slots[i])->update(false);
}

namespace {

// The frame is built of whole 16-pixel tiles: a side that is not a multiple of 16 is drawn
// with the nearest whole number of tiles, spread evenly about the window's centre, so the
// frame stands centred over its buttons whatever size the window asks for.
int32_t wholeTiles(int32_t size) { return (size + 8) / 16 * 16; }

} // namespace

void FB_OverlayPanel::drawFrame() const
{
    const int32_t frameWidth = wholeTiles(width), frameHeight = wholeTiles(height);
    FB_WindowFrame::draw(rect.x1 + (width - frameWidth) / 2, rect.y1 + (height - frameHeight) / 2, frameWidth,
                         frameHeight);
    drawTitle(titleSheet, rect.y1);
}

void FB_OverlayPanel::drawButtons()
{
    for (int32_t i = 0; i < buttonCount; ++i)
        (*slots[i])->draw();
}
