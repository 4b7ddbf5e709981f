// FB_CompleteMenu: the completed level's window by game mode.
#include "FB_CompleteMenu.h"

#include "FB_EscapeKey.h"
#include "FB_GameEngine.h"
#include "FB_GameMode.h"
#include "FB_GoldCounter.h"
#include "FB_LevelManager.h"
#include "FB_LevelSelect.h"
#include "FB_Medals.h"
#include "FB_MenuButtons.h"
#include "FB_OverlayWindow.h"
#include "FB_Program.h"
#include "FB_RaceGoals.h"
#include "FB_SoundFX.h"
#include "FB_SpriteButton.h"
#include "FB_SpriteSheet.h"
#include "FB_StuntScore.h"
#include "FB_Utils.h"
#include "FB_WindowFrame.h"

FB_CompleteMenu::FB_CompleteMenu() {}

// leave does nothing when the window was never opened, since panel.close returns at once on a
// closed panel.
FB_CompleteMenu::~FB_CompleteMenu() { leave(); }

void FB_CompleteMenu::enter()
{
    // Closes any window still open from an earlier enter, so its buttons and loaded pictures are
    // freed before new ones are made.
    leave();
    mode = FB_GameMode::getMode();
    // Race windows are 30 pixels shorter because they show two result lines instead of three.
    // Their buttons start 25 pixels higher: race buttons sit at 315, 360 and 405, the others at
    // 340, 385 and 430.
    panel.open("menutitles1.png", 0, 128, 304, mode == FB_MODE_RACE ? 355 : 385);
    const int32_t firstY = mode == FB_MODE_RACE ? 315 : 340;
    panel.addButton(selectLevelButton, FB_MenuButtons::selectLevelSprite(), firstY, "Select a new level to play");
    panel.addButton(playAgainButton, FB_MenuButtons::restartSprite(), firstY + 45, "Play this level again");
    panel.addButton(nextLevelButton, FB_MenuButtons::nextLevelSprite(), firstY + 90, "Play the next level");
    playSound(FB_SFX_LAUGH3, 1.0, 0.0);
    takeResults();
}

// The result text is built once here rather than every frame. With no game engine, the time shows
// as formatTime(0) and the enemies as 100 percent. The medal name comes from the stunt medals in
// stunt mode and from the race goals otherwise; draw shows it only for stunt and race.
void FB_CompleteMenu::takeResults()
{
    const FB_GameEngine* game = getGameEngine();
    timeText = "Your Time: " + (game ? game->getPlayTimeText() : formatTime(0));
    enemiesPercent = game ? game->enemiesDestroyedPercent() : 100;
    goldCount = FB_GoldCounter::getCount();
    medalText = std::string("Medal Awarded: ") +
                (mode == FB_MODE_STUNT ? FB_Medals::getMedalName() : FB_RaceGoals::getMedalName());
    scoreText = "Score: " + formatThousands(game ? game->getScore() : 0);
    bestTrickText = "Best Trick: " + formatThousands(FB_StuntScore::getBestTrick());
}

void FB_CompleteMenu::leave()
{
    panel.close();
}

// The buttons are tested after updateButtons, so clicks from this frame count; Escape does the
// same as the select-level button.
void FB_CompleteMenu::update()
{
    if (!panel.isOpen())
        return;
    panel.updateButtons();
    if (selectLevelButton->isClicked() || FB_EscapeKey::wasReleased())
        requestState(FB_STATE_LEVEL_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
    if (playAgainButton->isClicked())
        FB_LevelManager::replayLevel();
    if (nextLevelButton->isClicked())
        FB_LevelManager::playNextLevel();
}

void FB_CompleteMenu::draw()
{
    if (!panel.isOpen())
        return;
    panel.drawFrame();
    const int32_t windowY1 = panel.getY1();
    // Each mode draws its own lines below the heading. Any mode other than stunt and race is
    // treated as an action level.
    if (mode == FB_MODE_STUNT) {
        drawCentredLine(scoreText, windowY1 + 145, 0);
        drawCentredLine(bestTrickText, windowY1 + 170, 0);
        drawCentredLine(medalText, windowY1 + 195, 0);
    } else if (mode == FB_MODE_RACE) {
        drawCentredLine(timeText, windowY1 + 135, 0);
        drawCentredLine(medalText, windowY1 + 160, 0);
    } else {
        drawCentredLine(timeText, windowY1 + 145, 0);
        drawCentredLine("Enemies Destroyed: " + intToString(enemiesPercent) + "%", windowY1 + 165, 0);
        drawCentredLine("Gold Dolphins: " + intToString(goldCount) + " out of " + intToString(FB_GOLD_PER_LEVEL),
                        windowY1 + 185, 0);
    }
    panel.drawButtons();
}
