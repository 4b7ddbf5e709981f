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
    // Frees a window still open from an earlier enter before the new one is built.
    leave();
    mode = FB_GameMode::getMode();
    // The heading is rows 128 to 256 of the title picture. Action windows are 50 pixels shorter
    // because they show no result lines, and their two buttons sit at 300 and 345 rather than 325
    // and 370.
    panel.open("menutitles1.png", 128, 256, 300, mode == FB_MODE_ACTION ? 250 : 300);
    const int32_t firstY = mode == FB_MODE_ACTION ? 300 : 325;
    panel.addButton(selectLevelButton, FB_MenuButtons::selectLevelSprite(), firstY, "Select a new level to play");
    panel.addButton(playAgainButton, FB_MenuButtons::restartSprite(), firstY + 45, "Play this level again");
    // All four texts are built whatever the mode; draw picks the time pair for races and the score
    // pair for stunts. The needed values are the bronze thresholds.
    const FB_GameEngine* game = getGameEngine();
    timeText = "Your Time: " + (game ? game->getPlayTimeText() : formatTime(0));
    neededTimeText = "Needed Time: " + formatTime(FB_RaceGoals::getBronzeTime());
    scoreText = "Your Score: " + formatThousands(game ? game->getScore() : 0);
    neededScoreText = "Needed Score: " + formatThousands(FB_Medals::getBronzeScore());
}

void FB_FailedMenu::leave()
{
    panel.close();
}

// Escape acts the same as the select-level button.
void FB_FailedMenu::update()
{
    if (!panel.isOpen())
        return;
    panel.updateButtons();
    if (selectLevelButton->isClicked() || FB_EscapeKey::wasReleased())
        requestState(FB_STATE_LEVEL_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
    if (playAgainButton->isClicked())
        FB_LevelManager::replayLevel();
}

void FB_FailedMenu::draw()
{
    if (!panel.isOpen())
        return;
    panel.drawFrame();
    const int32_t windowY1 = panel.getY1();
    // Action levels match neither branch, so they show only the heading and the buttons.
    if (mode == FB_MODE_STUNT) {
        drawCentredLine(scoreText, windowY1 + 130, 0);
        drawCentredLine(neededScoreText, windowY1 + 150, 0);
    } else if (mode == FB_MODE_RACE) {
        drawCentredLine(timeText, windowY1 + 130, 0);
        drawCentredLine(neededTimeText, windowY1 + 150, 0);
    }
    panel.drawButtons();
}
