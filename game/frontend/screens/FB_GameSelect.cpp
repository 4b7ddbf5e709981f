// FB_GameSelect: the four category buttons and the way back.
#include "FB_GameSelect.h"

#include "FB_ButtonSprite.h"
#include "FB_EscapeKey.h"
#include "FB_GameScreen.h"
#include "FB_LevelSelect.h"
#include "FB_MenuBackdrop.h"
#include "FB_MenuButtons.h"
#include "FB_Program.h"
#include "FB_Sprite.h"
#include "FB_SpriteButton.h"
#include "FB_SpriteSheet.h"

namespace {

// Indexed by the ACTION .. CUSTOM enum values, so the rows of CATEGORY_BUTTONS must stay in that
// order.
struct CategoryButton {
    int32_t width; // centres the button; the sprite's own width may differ by a pixel
    int32_t y;
    const char* tooltip;
};

// The rows are 90 apart, top to bottom. On an 800-wide screen, the Action button's x is (800 -
// 144) / 2 = 328.
const CategoryButton CATEGORY_BUTTONS[4] = {
    {144, 130, "Main mode of play - Blast away your enemies"},
    {131, 220, "Perform tricks to earn points"},
    {120, 310, "Race through hoops to beat the clock"},
    {171, 400, "Play the levels that you created"},
};

// Each sheet holds two buttons as four 64-high frames, each button being two consecutive frames.
// The first pair is topWidth wide and the second pair bottomWidth wide. As a result,
// makeStepSprite(sheet, 0, 2) and makeStepSprite(sheet, 2, 2) each get one button's pair of
// frames.
FB_SpriteSheet* makeButtonSheet(const char* name, int32_t topWidth, int32_t bottomWidth)
{
    FB_SpriteSheet* sheet = new FB_SpriteSheet(name, true, true);
    sheet->addFrame(0, 0, topWidth, 64);
    sheet->addFrame(0, 64, topWidth, 128);
    sheet->addFrame(0, 128, bottomWidth, 192);
    sheet->addFrame(0, 192, bottomWidth, 256);
    return sheet;
}

} // namespace

FB_GameSelect::FB_GameSelect() {}
FB_GameSelect::~FB_GameSelect() {}

FB_SpriteButton* FB_GameSelect::getButton(int32_t index) const
{
    return index >= 0 && index < BUTTON_COUNT ? buttons[index] : nullptr;
}

void FB_GameSelect::enter()
{
    headingSheet = new FB_SpriteSheet("selectgameheading.png", true, true);
    // Cut into 256 x 128 frames; draw shows frames 0 and 1 side by side.
    headingSheet->addFrameGrid(256, 128, -1);
    buttonSheet1 = makeButtonSheet("selectgamebuttons1.png", 145, 132);
    buttonSheet2 = makeButtonSheet("selectgamebuttons2.png", 120, 171);
    // Each category gets the two frames of its own button, giving animation 0 and animation 1.
    // leave deletes these sprites before the sheets they are built from.
    categorySprites[ACTION] = makeStepSprite(buttonSheet1, 0, 2);
    categorySprites[STUNT] = makeStepSprite(buttonSheet1, 2, 2);
    categorySprites[RACE] = makeStepSprite(buttonSheet2, 0, 2);
    categorySprites[CUSTOM] = makeStepSprite(buttonSheet2, 2, 2);
    FB_MenuButtons::load();
    // The flag means leave unloads the shared menu buttons only when this screen's enter loaded
    // them.
    holdsMenuButtons = true;
    const int32_t w = getScreenWidth();
    for (int32_t i = ACTION; i <= CUSTOM; ++i) {
        const CategoryButton& b = CATEGORY_BUTTONS[i];
        buttons[i] = new FB_SpriteButton((w - b.width) / 2, b.y, categorySprites[i], 0, false, false,
                                         FB_BUTTON_STYLE_SPRITE);
        buttons[i]->setTooltip(b.tooltip);
    }
    // The main-menu button does not use the table: it is placed 147 from the right edge at y 552,
    // using the shared sprite.
    buttons[MAIN_MENU] = new FB_SpriteButton(w - 147, 552, FB_MenuButtons::mainMenuSprite(), 0, false, false,
                                             FB_BUTTON_STYLE_SPRITE);
    buttons[MAIN_MENU]->setTooltip("Go to the Main Menu");
}

void FB_GameSelect::update()
{
    for (int32_t i = ACTION; i <= CUSTOM; ++i) {
        if (!buttons[i])
            continue;
        buttons[i]->update(false);
        // A click tells the level select which category to show, if the level select exists. It
        // then only requests the switch, so the loop goes on updating the remaining buttons this
        // frame.
        if (buttons[i]->isClicked()) {
            if (getLevelSelect())
                getLevelSelect()->setCategory(i);
            requestState(FB_STATE_LEVEL_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
        }
    }
    if (buttons[MAIN_MENU]) {
        buttons[MAIN_MENU]->update(false);
        if (buttons[MAIN_MENU]->isClicked())
            requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
    }
    // Escape behaves the same as the main-menu button.
    if (FB_EscapeKey::wasReleased())
        requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
}

void FB_GameSelect::draw()
{
    drawMenuBackdrop(75, 89, true, true, true);
    // The two 256-wide frames are centred together as one 512-wide strip at y -23, so part of the
    // heading lies above the screen's top edge.
    if (headingSheet) {
        const int32_t x = (getScreenWidth() - 512) / 2;
        headingSheet->drawFrame(0, x, -23, false, false);
        headingSheet->drawFrame(1, x + 256, -23, false, false);
    }
    // Each button is null-checked, so a draw before enter or after leave shows only the backdrop.
    for (FB_SpriteButton* button : buttons)
        if (button)
            button->draw();
}

void FB_GameSelect::leave()
{
    // Frees in the reverse of enter's order: buttons, then the shared menu buttons, then sprites,
    // then sheets. Each pointer is cleared, so a second leave, or a leave without enter, only
    // deletes nulls.
    for (int32_t i = BUTTON_COUNT - 1; i >= 0; --i) {
        delete buttons[i];
        buttons[i] = nullptr;
    }
    if (holdsMenuButtons)
        FB_MenuButtons::unload();
    holdsMenuButtons = false;
    for (int32_t i = CUSTOM; i >= ACTION; --i) {
        delete categorySprites[i];
        categorySprites[i] = nullptr;
    }
    delete buttonSheet2;
    buttonSheet2 = nullptr;
    delete buttonSheet1;
    buttonSheet1 = nullptr;
    delete headingSheet;
    headingSheet = nullptr;
}
