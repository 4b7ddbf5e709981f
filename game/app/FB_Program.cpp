// FB_Program: the program's start-up and shutdown around the game's modules (FB_Modules holds
// their order), its update and render orders and the window's event callback. The screens are
// made once every module has started and deleted before any stops, so none outlives what it
// draws with.
#include "FB_ProgramMain.h"

#include <cstdlib>
#include <ctime>

#include "FB_CodeEntry.h"
#include "FB_EscapeKey.h"
#include "FB_FrameTimer.h"
#include "FB_GameEngine.h"
#include "FB_Modules.h"
#include "FB_Mouse.h"
#include "FB_MusicPlayer.h"
#include "FB_Options.h"
#include "FB_Program.h"
#include "FB_ProgramStates.h"
#include "FB_ProgramStateTable.h"
#include "FB_StatusText.h"
#include "FB_Tooltip.h"
#include "FB_TouchTracker.h"
#include "ZEvent.h"
#include "ZInput.h"
#include "ZWindow.h"

namespace {

float g_accelerometer[3] = {0, 0, 0};

} // namespace

bool initProgram()
{
    std::srand((unsigned)std::time(nullptr));
    if (!FB_Modules::start())
        return false;
    FB_ProgramStateTable::create();
    FB_ProgramStates::enterFirst();
    getGameWindow()->setEventCallback(onWindowEvent);
    return true;
}

void shutdownProgram()
{
    FB_ProgramStates::leaveCurrent();
    FB_ProgramStateTable::destroy();
    FB_TouchTracker::destroyInstance();
    FB_Modules::stop();
}

// The options module writes its file when shut down; nothing else it does touches the window.
void saveProgramFiles() { FB_Options::shutdown(); }

void updateProgram()
{
    FB_FrameTimer::tick();
    // The switch comes before the input is read, and drops the presses the screen left has not
    // acted on: none made for it acts on the new one.
    if (FB_ProgramStates::isRequestPending()) {
        ZInput::dropUnactedPresses();
        switchState();
    }
    FB_Mouse::poll();
    FB_Mouse::setArrowCursor();
    FB_EscapeKey::update();
    FB_CodeEntry::instance()->update();
    if (FB_ProgramState* state = getCurrentState())
        state->update();
    FB_MusicPlayer::update();
    FB_TouchTracker::instance()->update();
}

void renderProgram()
{
    FB_ProgramState* state = getCurrentState();
    // Art need not cover the screen and water tiles are translucent: a frame drawn over the
    // last one would keep ghosts of whatever moved or was shown there.
    if (ZWindow* window = getGameWindow())
        window->setWorldView(true, 0, 0, 0, 1);
    if (state)
        state->draw();
    FB_StatusText::draw();
    FB_Tooltip::draw();
    FB_Mouse::drawCursor();
}

bool onWindowEvent(ZEvent* event)
{
    FB_GameEngine* game = getGameEngine();
    if (event->type == Z_EVENT_DEACTIVATED && game && getCurrentState() == game)
        game->onFocusLost();
    if (event->type == Z_EVENT_TOUCH)
        FB_TouchTracker::instance()->onTouchEvent(event);
    if (event->type == Z_EVENT_ACCELEROMETER) {
        g_accelerometer[0] = event->accelX;
        g_accelerometer[1] = event->accelY;
        g_accelerometer[2] = event->accelZ;
    }
    if (game)
        game->onEvent(event);
    FB_CodeEntry::instance()->onEvent(event);
    return true;
}

void notifyFocusLost()
{
    FB_GameEngine* game = getGameEngine();
    if (game && getCurrentState() == game)
        game->onFocusLost();
}

void getAccelerometer(float& x, float& y, float& z)
{
    x = g_accelerometer[0];
    y = g_accelerometer[1];
    z = g_accelerometer[2];
}
