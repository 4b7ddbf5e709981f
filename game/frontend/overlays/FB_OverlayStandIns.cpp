// The overlays' stand-ins: each answers Escape with the one step that lets the player go on.
#include "FB_CompleteMenu.h"
#include "FB_EscapeKey.h"
#include "FB_FailedMenu.h"
#include "FB_GameEngine.h"
#include "FB_HelpScreen.h"
#include "FB_LevelManager.h"
#include "FB_PauseMenu.h"
#include "FB_Program.h"

void FB_PauseMenu::update()
{
    if (FB_EscapeKey::wasReleased())
        requestState(FB_STATE_LEVEL_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
}

void FB_CompleteMenu::update()
{
    if (FB_EscapeKey::wasReleased())
        FB_LevelManager::playNextLevel();
}

void FB_FailedMenu::update()
{
    if (FB_EscapeKey::wasReleased())
        FB_LevelManager::replayLevel();
}

void FB_HelpScreen::update()
{
    if (FB_EscapeKey::wasReleased() && getGameEngine())
        getGameEngine()->requestCloseOverlay();
}
