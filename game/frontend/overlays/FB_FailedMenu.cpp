// FB_FailedMenu: the failed level's window by game mode.
#include "FB_FailedMenu.h"

#include "FB_EscapeKey.h"
#include "FB_GameEngine.h"
#include "FB_GameMode.h"
#include "FB_LevelManager.h"
#include "FB_Medals.h"
#include "FB_MenuButtons.h"
#include "FB_OverlayWindow.h"
#include "FB_Program.h"
#include "FB_RaceGoals.h"
#include "FB_SoundFX.h"
#include "FB_SpriteButton.h"
#include "FB_SpriteSheet.h"
#include "FB_Utils.h"
#include "FB_WindowFrame.h"

FB_FailedMenu::FB_FailedMenu() {}

FB_FailedMenu::~FB_FailedMenu() { leave(); }

void FB_FailedMenu::enter()
{
    leave();
    titleSheet = makeTitleSheet("menutitles1.png", 0, 128, 256, 256);
    mode = FB_GameMode::getMode();
    windowWidth = 300;
    windowHeight = mode == FB_MODE_ACTION ? 250 : 300;
    const int32_t firstY = mode == FB_MODE_ACTION ? 300 : 325;
    const FB_OverlayRect r = centredWindow(windowWidth, windowHeight);
    windowX1 = r.x1;
    windowY1 = r.y1;
    windowX2 = r.x2;
    windowY2 = r.y2;
    FB_MenuButtons::load();
    selectLevelButton = makeOverlayButton(FB_MenuButtons::selectLevelSprite(), firstY, "Select a new level to play");
    playAgainButton = makeOverlayButton(FB_MenuButtons::restartSprite(), firstY + 45, "Play this level again");
    FB_WindowFrame::load();
    stopChargeUpSound();
    const FB_GameEngine* game = getGameEngine();
    timeText = "Your Time: " + (game ? game->getPlayTimeText() : formatTime(0));
    neededTimeText = "Needed Time: " + formatTime(FB_RaceGoals::getBronzeTime());
    scoreText = "Your Score: " + formatThousands(game ? game->getScore() : 0);
    neededScoreText = "Needed Score: " + formatThousands(FB_Medals::getBronzeScore());
    open = true;
}

void FB_FailedMenu::leave()
{
    if (!open)
        return;
    open = false;
    delete titleSheet;
    titleSheet = nullptr;
    FB_MenuButtons::unload();
    deleteOverlayButton(selectLevelButton);
    deleteOverlayButton(playAgainButton);
    FB_WindowFrame::unload();
}

void FB_FailedMenu::update()
{
    if (!open)
        return;
    selectLevelButton->update(false);
    playAgainButton->update(false);
    if (selectLevelButton->isClicked() || FB_EscapeKey::wasReleased())
        requestState(FB_STATE_LEVEL_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
    if (playAgainButton->isClicked())
        FB_LevelManager::replayLevel();
}

void FB_FailedMenu::draw()
{
    if (!open)
        return;
    FB_WindowFrame::draw(windowX1, windowY1, windowWidth, windowHeight);
    drawTitle(titleSheet, windowY1);
    if (mode == FB_MODE_STUNT) {
        drawCentredLine(scoreText, windowY1 + 130, 0);
        drawCentredLine(neededScoreText, windowY1 + 150, 0);
    } else if (mode == FB_MODE_RACE) {
        drawCentredLine(timeText, windowY1 + 130, 0);
        drawCentredLine(neededTimeText, windowY1 + 150, 0);
    }
    selectLevelButton->draw();
    playAgainButton->draw();
}
