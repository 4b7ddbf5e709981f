// FB_OptionsMenu: the option widgets, their periodic apply, and the options file at leave.
#include "FB_OptionsMenu.h"

#include "FB_ButtonSprite.h"
#include "FB_Cheats.h"
#include "FB_CheckBox.h"
#include "FB_Fonts.h"
#include "FB_FrameTimer.h"
#include "FB_GameScreen.h"
#include "FB_MenuBackdrop.h"
#include "FB_MenuButtons.h"
#include "FB_Options.h"
#include "FB_Program.h"
#include "FB_RadioList.h"
#include "FB_Slider.h"
#include "FB_Sprite.h"
#include "FB_SpriteButton.h"
#include "FB_SpriteSheet.h"
#include "FB_Utils.h"
#include "ZText.h"
#include "ZWindow.h"

namespace {

// A row's position is the value apply later stores as the difficulty, because apply passes the
// list's selected index straight to FB_Options::setDifficulty.
const char* const DIFFICULTY_ROWS[5] = {"Very Easy", "Easy", "Medium", "Hard", "Extreme"};

// "radiobuttons.png": radio looks 0-3, track pieces 4-6, knob 7-8, check looks 9-12.
const int32_t WIDGET_FRAMES[13][4] = {
    {0, 0, 28, 28},    {28, 0, 56, 28},   {56, 0, 84, 28},   {84, 0, 112, 28},  {0, 28, 7, 35},
    {7, 28, 14, 35},   {14, 28, 21, 35},  {21, 28, 53, 80},  {53, 28, 85, 80},  {0, 80, 28, 108},
    {28, 80, 56, 108}, {56, 80, 84, 108}, {84, 80, 112, 108},
};

// Rows from a volume caption's top to its slider's top: the caption's line ends above the knob.
const int32_t CAPTION_RAISE = 17;

// Cheat boxes: five columns 150 apart from (20, 420), rows 30 apart.
const int32_t CHEAT_START_X = 20, CHEAT_START_Y = 420, CHEAT_STEP_X = 150, CHEAT_STEP_Y = 30;

} // namespace

// The widget pointers stay null and entered stays false until enter, so update and draw do nothing
// on a screen that was built but never entered.
FB_OptionsMenu::FB_OptionsMenu() : returnState(FB_STATE_MAIN_MENU) {}
FB_OptionsMenu::~FB_OptionsMenu() {}

// Any index outside 0 to count-1 gives null, including every index before enter or after leave,
// when the vector is empty.
FB_CheckBox* FB_OptionsMenu::getCheatBox(int32_t index) const
{
    return index >= 0 && index < getCheatBoxCount() ? cheatBoxes[static_cast<size_t>(index)] : nullptr;
}

// Needs checkSprite, so it runs only after enter has made the sprites. On an 800-wide screen the
// boxes sit at x 20, 170, 320, 470 and 620; the next x, 770, is past 800 - 170 = 630, so x goes
// back to 20 and y grows by 30. That gives five per row, so 23 cheats fill rows at y 420, 450,
// 480, 510 and 540.
void FB_OptionsMenu::makeCheatBoxes()
{
    int32_t x = CHEAT_START_X, y = CHEAT_START_Y;
    for (int32_t i = 0; i < FB_Cheats::count(); ++i) {
        FB_CheckBox* box = new FB_CheckBox(x, y, checkSprite, FB_Cheats::getName(i), true);
        cheatBoxes.push_back(box);
        // The box starts from the cheat's current switch, so cheats turned on earlier in the run
        // still show as checked when the screen is entered again.
        box->setChecked(FB_Cheats::isOn(i));
        x += CHEAT_STEP_X;
        if (x > getScreenWidth() - 170) {
            x = CHEAT_START_X;
            y += CHEAT_STEP_Y;
        }
    }
}

// Order matters: each sheet gets its frames before sprites are cut from it, the cheat boxes need
// checkSprite, and FB_MenuButtons::load must come before mainMenuSprite, which is null while no
// user holds the set.
void FB_OptionsMenu::enter()
{
    titleSheet = new FB_SpriteSheet("menutitles2.png", true, true);
    titleSheet->addFrame(0, 128, 256, 256);
    widgetSheet = new FB_SpriteSheet("radiobuttons.png", true, true);
    for (const auto& f : WIDGET_FRAMES)
        widgetSheet->addFrame(f[0], f[1], f[2], f[3]);
    // Each sprite steps through consecutive frames of the widget sheet: 0-3 radio, 4-6 track, 7-8
    // knob, 9-12 check.
    radioSprite = makeStepSprite(widgetSheet, 0, 4);
    trackSprite = makeStepSprite(widgetSheet, 4, 3);
    knobSprite = makeStepSprite(widgetSheet, 7, 2);
    checkSprite = makeStepSprite(widgetSheet, 9, 4);

    difficultyCaptionY = 100;
    difficultyList = new FB_RadioList(470, 100, radioSprite);
    for (const char* row : DIFFICULTY_ROWS)
        difficultyList->addRow(row);
    // Medium only until the stored difficulty replaces it further down.
    difficultyList->setSelected(2);
    // Each volume caption stands a line above its slider, clear of the knob, which reaches up
    // to the slider's top wherever it is dragged.
    musicCaptionY = 275 - CAPTION_RAISE;
    musicSlider = new FB_Slider(250, 275, 300, trackSprite, knobSprite);
    effectsCaptionY = 345 - CAPTION_RAISE;
    effectsSlider = new FB_Slider(250, 345, 300, trackSprite, knobSprite);
    fullScreenBox = new FB_CheckBox(240, 100, checkSprite, "Full Screen", true);
    autoAimBox = new FB_CheckBox(240, 130, checkSprite, "Auto-Aim", true);
    fullScreenBox->setChecked(!FB_Options::isWindowed());
    autoAimBox->setChecked(FB_Options::isAutoAim());
    // A snapshot, so update acts only when the box really changes and does not switch the window
    // on its first frame.
    lastFullScreen = fullScreenBox->isChecked();

    cheatsCaptionY = 400;
    makeCheatBoxes();
    // Counted load; the unload in leave releases it, so the in-game overlays holding the same set
    // keep their sprites.
    FB_MenuButtons::load();
    backButton = new FB_SpriteButton(getScreenWidth() - 148, 550, FB_MenuButtons::mainMenuSprite(), 0, false, false,
                                     FB_BUTTON_STYLE_SPRITE);
    backButton->setTooltip("Go to the Main Menu");

    // A damaged or hand-edited options file may hold anything: the list takes only its rows,
    // the sliders only 0..1.
    int32_t difficulty = FB_Options::getDifficulty();
    clampInt(difficulty, FB_DIFFICULTY_VERY_EASY, FB_DIFFICULTY_EXTREME);
    difficultyList->setSelected(difficulty);
    musicSlider->setValue(FB_Options::usableVolume(FB_Options::getMusicVolume()));
    effectsSlider->setValue(FB_Options::usableVolume(FB_Options::getEffectsVolume()));
    // Difficulty and volumes reach the options every half second rather than every frame.
    applyInterval = 0.5;
    applyTimer = 0.0;
    // Set last, once every pointer that update and draw use has been made.
    entered = true;
}

void FB_OptionsMenu::apply()
{
    // With no list, whether before enter or after leave, there is nothing to read, so nothing is
    // written.
    if (!difficultyList)
        return;
    FB_Options::setDifficulty(difficultyList->getSelected());
    FB_Options::setMusicVolume(musicSlider->getValue());
    FB_Options::setEffectsVolume(effectsSlider->getValue());
    // The options are updated first, then the volumes are passed to the sound.
    FB_Options::notifyChanged();
    FB_Options::applyVolumes();
}

void FB_OptionsMenu::update()
{
    if (!entered)
        return;
    difficultyList->update();
    musicSlider->update();
    effectsSlider->update();
    backButton->update(false);
    if (backButton->isClicked()) {
        // Both branches only request a switch, so the rest of this update still runs. Leave-only
        // returns to the game state without entering it again, so a game in progress is kept.
        if (returnState == FB_STATE_MAIN_MENU)
            requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
        else
            requestState(FB_STATE_GAME, FB_SWITCH_LEAVE_ONLY);
    }
    fullScreenBox->update();
    if (fullScreenBox->isChecked() != lastFullScreen) {
        const bool on = fullScreenBox->isChecked();
        // With no game window, only the stored option changes.
        if (getGameWindow())
            getGameWindow()->setFullScreen(on);
        FB_Options::setWindowed(!on);
        lastFullScreen = on;
    }
    autoAimBox->update();
    FB_Options::setAutoAim(autoAimBox->isChecked());
    // Boxes of locked cheats are neither updated nor read, so they cannot be toggled and leave
    // their cheat's switch as it is.
    for (int32_t i = 0; i < getCheatBoxCount(); ++i) {
        if (!FB_Cheats::isUnlocked(i))
            continue;
        cheatBoxes[static_cast<size_t>(i)]->update();
        FB_Cheats::setOn(i, cheatBoxes[static_cast<size_t>(i)]->isChecked());
    }
    // Resetting to zero drops the overshoot: at 0.04 s frames, twelve frames reach only 0.48, so
    // the thirteenth frame (0.52) applies.
    applyTimer += FB_FrameTimer::frameDelta();
    if (applyTimer >= applyInterval) {
        apply();
        applyTimer = 0.0;
    }
}

void FB_OptionsMenu::draw()
{
    if (!entered)
        return;
    const int32_t w = getScreenWidth();
    // A 75-row top bar and a 60-row bottom bar, with the dark fill between them.
    drawMenuBackdrop(75, 60, true, true, true);
    // The 256-wide title frame is centred across the screen and raised 25 rows above its top.
    titleSheet->drawFrame(0, (w - 256) / 2, -25, false, false);
    ZText* font = FB_Fonts::getFont(FB_FONT_MENU);
    if (font)
        font->drawString("Difficulty:", w / 2, difficultyCaptionY + 8, -1, 0.0f);
    difficultyList->draw();
    if (font)
        font->drawString("Music Volume:", 360, musicCaptionY, -1, 0.0f);
    musicSlider->draw();
    if (font)
        font->drawString("Sound Effect Volume:", 335, effectsCaptionY, -1, 0.0f);
    effectsSlider->draw();
    // The heading appears only once some cheat is unlocked, matching the boxes drawn below, which
    // are only the unlocked ones.
    if (font && FB_Cheats::anyUnlocked())
        font->drawStringCentered("Cheats - Finishing a level does not count when cheats are turned on:", w / 2,
                                 w / 2, cheatsCaptionY, 0.0f);
    fullScreenBox->draw();
    autoAimBox->draw();
    for (int32_t i = 0; i < getCheatBoxCount(); ++i)
        if (FB_Cheats::isUnlocked(i))
            cheatBoxes[static_cast<size_t>(i)]->draw();
    backButton->draw();
}

void FB_OptionsMenu::leave()
{
    if (!entered) {
        // A leave without enter still writes the options file, but skips apply, which would find
        // no widgets.
        saveOptions();
        return;
    }
    // Apply comes first, so slider moves made since the last half-second apply reach the saved
    // file.
    apply();
    saveOptions();
    // The back button is deleted before the shared set it draws with is released.
    delete backButton;
    backButton = nullptr;
    FB_MenuButtons::unload();
    while (!cheatBoxes.empty()) {
        delete cheatBoxes.back();
        cheatBoxes.pop_back();
    }
    delete fullScreenBox;
    fullScreenBox = nullptr;
    delete autoAimBox;
    autoAimBox = nullptr;
    delete effectsSlider;
    effectsSlider = nullptr;
    delete musicSlider;
    musicSlider = nullptr;
    delete difficultyList;
    difficultyList = nullptr;
    // The widgets go first, then the sprites they draw with, then the sheets those sprites were
    // cut from.
    delete checkSprite;
    checkSprite = nullptr;
    delete knobSprite;
    knobSprite = nullptr;
    delete trackSprite;
    trackSprite = nullptr;
    delete radioSprite;
    radioSprite = nullptr;
    delete widgetSheet;
    widgetSheet = nullptr;
    delete titleSheet;
    titleSheet = nullptr;
    entered = false;
}
