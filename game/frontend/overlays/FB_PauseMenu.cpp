// FB_PauseMenu: the pause window's buttons and their actions.
#include "FB_PauseMenu.h"

#include <string>

#include "FB_EscapeKey.h"
#include "FB_GameEngine.h"
#include "FB_GoldCounter.h"
#include "FB_LevelGoal.h"
#include "FB_LevelManager.h"
#include "FB_MenuButtons.h"
#include "FB_OverlayWindow.h"
#include "FB_Program.h"
#include "FB_SoundFX.h"
#include "FB_Sprite.h"
#include "FB_SpriteButton.h"
#include "FB_SpriteSheet.h"
#include "FB_Utils.h"
#include "FB_WindowFrame.h"


FB_PauseMenu::FB_PauseMenu() {}

FB_PauseMenu::~FB_PauseMenu() { leave(); }

void FB_PauseMenu::enter()
{
    leave();
    titleSheet = makeTitleSheet("menutitles2.png", 0, 0, 256, 128);
    windowWidth = 300;
    windowHeight = 400;
    const FB_OverlayRect r = centredWindow(windowWidth, windowHeight);
    windowX1 = r.x1;
    windowY1 = r.y1;
    windowX2 = r.x2;
    windowY2 = r.y2;
    FB_MenuButtons::load();
    continueButton = makeOverlayButton(FB_MenuButtons::continueSprite(), 220, "Continue playing game");
    restartButton = makeOverlayButton(FB_MenuButtons::restartSprite(), 270, "Restart this level");
    selectLevelButton = makeOverlayButton(FB_MenuButtons::selectLevelSprite(), 320, "Select a new level to play");
    mainMenuButton = makeOverlayButton(FB_MenuButtons::mainMenuSprite(), 370, "Go to the Main Menu");
    exitButton = makeOverlayButton(FB_MenuButtons::exitSprite(), 420, std::string("Exit to ") + getOsName());
    FB_WindowFrame::load();
    stopChargeUpSound();
    open = true;
}

void FB_PauseMenu::leave()
{
    if (!open)
        return;
    open = false;
    delete titleSheet;
    titleSheet = nullptr;
    FB_MenuButtons::unload();
    deleteOverlayButton(continueButton);
    deleteOverlayButton(exitButton);
    deleteOverlayButton(restartButton);
    deleteOverlayButton(mainMenuButton);
    deleteOverlayButton(selectLevelButton);
    FB_WindowFrame::unload();
}

void FB_PauseMenu::update()
{
    if (!open)
        return;
    continueButton->update(false);
    restartButton->update(false);
    selectLevelButton->update(false);
    exitButton->update(false);
    mainMenuButton->update(false);
    // The Escape release that opened the window went to the game state, so this is a new one.
    if ((continueButton->isClicked() || FB_EscapeKey::wasReleased()) && getGameEngine())
        getGameEngine()->requestCloseOverlay();
    if (restartButton->isClicked())
        FB_LevelManager::replayLevel();
    if (selectLevelButton->isClicked())
        requestState(FB_STATE_LEVEL_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
    if (exitButton->isClicked())
        exitGame();
    if (mainMenuButton->isClicked())
        requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
    // The level's indicators stay in view while it is paused.
    FB_GoldCounter::show();
    FB_LevelGoal::showExitArrow();
}

void FB_PauseMenu::draw()
{
    if (!open)
        return;
    FB_WindowFrame::draw(windowX1, windowY1, windowWidth, windowHeight);
    drawTitle(titleSheet, windowY1);
    continueButton->draw();
    restartButton->draw();
    selectLevelButton->draw();
    exitButton->draw();
    mainMenuButton->draw();
}
