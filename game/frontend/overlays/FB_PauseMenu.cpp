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
    panel.open("menutitles2.png", 0, 128, 300, 400);
    // Added in the order they are updated and drawn.
    panel.addButton(continueButton, FB_MenuButtons::continueSprite(), 220, "Continue playing game");
    panel.addButton(restartButton, FB_MenuButtons::restartSprite(), 270, "Restart this level");
    panel.addButton(selectLevelButton, FB_MenuButtons::selectLevelSprite(), 320, "Select a new level to play");
    panel.addButton(exitButton, FB_MenuButtons::exitSprite(), 420, std::string("Exit to ") + getOsName());
    panel.addButton(mainMenuButton, FB_MenuButtons::mainMenuSprite(), 370, "Go to the Main Menu");
}

void FB_PauseMenu::leave()
{
    panel.close();
}

void FB_PauseMenu::update()
{
    if (!panel.isOpen())
        return;
    panel.updateButtons();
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
    if (!panel.isOpen())
        return;
    panel.drawFrame();
    panel.drawButtons();
}
