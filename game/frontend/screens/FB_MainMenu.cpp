// FB_MainMenu: title backdrop, the four title buttons, the version line and the fading cover.
#include "FB_MainMenu.h"

#include <cstdlib>
#include <string>

#include "FB_ButtonSprite.h"
#include "FB_Fonts.h"
#include "FB_FrameTimer.h"
#include "FB_GameScreen.h"
#include "FB_MenuStub.h"
#include "FB_MusicPlayer.h"
#include "FB_Options.h"
#include "FB_OptionsMenu.h"
#include "FB_Program.h"
#include "FB_SoundFX.h"
#include "FB_Sprite.h"
#include "FB_SpriteButton.h"
#include "FB_SpriteSheet.h"
#include "FB_TiledBackground.h"
#include "FB_Utils.h"
#include "ZGraphic.h"
#include "ZText.h"

namespace {

// The buttons are centred on this x.
const int32_t BUTTON_CENTRE_X = 180;
// The greeting plays once the cover is this faint.
const double LAUGH_ALPHA = 0.1;

// One entry per button index, PLAY to EXIT, in the order of FB_MainMenu's enum.
struct ButtonLook {
    int32_t sheet;      // 1 or 2
    int32_t firstFrame; // the hover look; the normal look follows
    int32_t y;
    const char* tooltip;
};

// Buttons stand 80 pixels apart. The Exit tooltip is left null here and built in enter from the
// system's name.
const ButtonLook LOOKS[FB_MainMenu::BUTTON_COUNT] = {
    {1, 0, 250, "Click here to start playing Finbolt"},
    {1, 2, 330, "Create your own levels"},
    {2, 0, 410, "Change the difficulty and volume"},
    {2, 2, 490, nullptr}, // "Exit to " and the system's name
};

// Frames 0 and 1 use the wide width and frames 2 and 3 the narrow one; each frame is a 64-row band
// of the sheet, one below the other.
FB_SpriteSheet* makeTitleSheet(const char* name, int32_t wideWidth, int32_t narrowWidth)
{
    FB_SpriteSheet* sheet = new FB_SpriteSheet(name, true, true);
    sheet->addFrame(0, 0, wideWidth, 64);
    sheet->addFrame(0, 64, wideWidth, 128);
    sheet->addFrame(0, 128, narrowWidth, 192);
    sheet->addFrame(0, 192, narrowWidth, 256);
    return sheet;
}

} // namespace

FB_MainMenu::FB_MainMenu() {}
FB_MainMenu::~FB_MainMenu() {}

FB_SpriteButton* FB_MainMenu::getButton(int32_t index) const
{
    return index >= 0 && index < BUTTON_COUNT ? buttons[index] : nullptr;
}

// Everything is made anew on each enter. Each sprite takes two frames from firstFrame, hover then
// normal, and is centred on x 180: a width of 232 gives x = 180 - 116 = 64.
void FB_MainMenu::enter()
{
    background = new FB_TiledBackground();
    background->load("title");
    buttonSheet1 = makeTitleSheet("titlebutton1.png", 232, 250);
    buttonSheet2 = makeTitleSheet("titlebutton2.png", 175, 109);
    for (int32_t i = 0; i < BUTTON_COUNT; ++i) {
        const ButtonLook& look = LOOKS[i];
        sprites[i] = makeStepSprite(look.sheet == 1 ? buttonSheet1 : buttonSheet2, look.firstFrame, 2);
        const int32_t x = BUTTON_CENTRE_X - sprites[i]->getWidth() / 2;
        buttons[i] = new FB_SpriteButton(x, look.y, sprites[i], 0, false, false, FB_BUTTON_STYLE_SPRITE);
        buttons[i]->setTooltip(look.tooltip ? std::string(look.tooltip) : std::string("Exit to ") + getOsName());
    }
    versionLine = std::string("Version: ") + getVersionText();
    // The cover, its rate and the greeting flag are reset so every visit fades in from black and
    // greets once.
    coverAlpha = 1.0;
    coverFadeRate = 1.0;
    laughPlayed = false;
    FB_MusicPlayer::play();
}

// Options also tells the options menu to return here; any index past OPTIONS exits the game.
void FB_MainMenu::clickAction(int32_t button)
{
    switch (button) {
    case PLAY: requestState(FB_STATE_GAME_SELECT, FB_SWITCH_LEAVE_AND_ENTER); break;
    case LEVEL_EDITOR: requestState(FB_STATE_LEVEL_EDITOR, FB_SWITCH_LEAVE_AND_ENTER); break;
    case OPTIONS:
        requestState(FB_STATE_OPTIONS, FB_SWITCH_LEAVE_AND_ENTER);
        if (getOptionsMenu())
            getOptionsMenu()->setReturnState(FB_STATE_MAIN_MENU);
        break;
    default: exitGame(); break;
    }
}

void FB_MainMenu::update()
{
    for (int32_t i = 0; i < BUTTON_COUNT; ++i) {
        if (!buttons[i])
            continue;
        buttons[i]->update(false);
        if (buttons[i]->isClicked())
            clickAction(i);
    }
    // At rate 1.0 the cover goes from 1 to 0 over one unit of summed frame delta, and the greeting
    // fires after about 0.9 of it.
    coverAlpha -= FB_FrameTimer::frameDelta() * coverFadeRate;
    clampDouble(coverAlpha, 0.0, 1.0);
    if (coverAlpha <= LAUGH_ALPHA && !laughPlayed) {
        // Picks one of four sound ids starting at FB_SFX_LAUGH1.
        playSound(FB_SFX_LAUGH1 + std::rand() % 4, 1.0, 0.0);
        laughPlayed = true;
    }
    // The menu stub singleton is updated every frame and destroyed in leave.
    FB_MenuStub::instance()->update();
}

void FB_MainMenu::draw()
{
    if (background)
        background->draw();
    // Draw order differs from index order: Options is drawn before Level Editor.
    const int32_t drawOrder[BUTTON_COUNT] = {PLAY, OPTIONS, LEVEL_EDITOR, EXIT};
    for (int32_t i : drawOrder)
        if (buttons[i])
            buttons[i]->draw();
    ZText* font = FB_Fonts::getFont(FB_FONT_MENU);
    if (font)
        font->drawStringRight(versionLine.c_str(), getScreenWidth() - 30, getScreenHeight() - 30, 0.0f);
    // The cover is drawn last, so it darkens the buttons and version line as well.
    if (coverAlpha > 0.0 && getPrimitiveGraphic())
        getPrimitiveGraphic()->fillRect(0, 0, (float)getScreenWidth(), (float)getScreenHeight(), 0, 0, 0,
                                        (float)coverAlpha);
}

// Buttons go before their sprites and sprites before their sheets, so nothing is deleted while
// something still points to it.
void FB_MainMenu::leave()
{
    for (int32_t i = 0; i < BUTTON_COUNT; ++i) {
        delete buttons[i];
        buttons[i] = nullptr;
    }
    for (int32_t i = 0; i < BUTTON_COUNT; ++i) {
        delete sprites[i];
        sprites[i] = nullptr;
    }
    delete buttonSheet2;
    buttonSheet2 = nullptr;
    delete buttonSheet1;
    buttonSheet1 = nullptr;
    delete background;
    background = nullptr;
    FB_MenuStub::destroyInstance();
}
