// FB_Program: the start-up, shutdown, update and render orders and the window's event
// callback. The order of start-up matters: the options come before the window because the
// window mode comes from them; the sprite bank needs the window; the particles need the sprite
// bank; the mouse cursor needs the sprite bank; the window goes last at shutdown because every
// picture, sound and font was made while it existed.
#include "FB_ProgramMain.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "FB_Cheats.h"
#include "FB_CodeEntry.h"
#include "FB_EntityGrid.h"
#include "FB_EscapeKey.h"
#include "FB_Fonts.h"
#include "FB_FrameTimer.h"
#include "FB_GameEngine.h"
#include "FB_GameMode.h"
#include "FB_LevelManager.h"
#include "FB_LevelStats.h"
#include "FB_Mouse.h"
#include "FB_MusicPlayer.h"
#include "FB_Options.h"
#include "FB_ParticleSystem.h"
#include "FB_Paths.h"
#include "FB_Program.h"
#include "FB_ProgramStates.h"
#include "FB_ProgramStateTable.h"
#include "FB_SoundFX.h"
#include "FB_SpriteBank.h"
#include "FB_StatusText.h"
#include "FB_Themes.h"
#include "FB_Tooltip.h"
#include "FB_TouchTracker.h"
#include "FB_World.h"
#include "ZEvent.h"
#include "ZInput.h"
#include "ZMiscTools.h"
#include "ZWindow.h"

namespace {

float g_accelerometer[3] = {0, 0, 0};

} // namespace

bool initProgram()
{
    std::srand((unsigned)std::time(nullptr));
    FB_Paths::init();
    // Without its data the game can show nothing: one alert naming where it looked, then the
    // program ends (with a failure status) before any window exists.
    std::string missing = FB_Paths::findMissingData();
    if (!missing.empty()) {
        ZMiscTools::messageBox("Missing Data", missing.c_str());
        return false;
    }
    if (!FB_Paths::isUserFolderAvailable()) {
        std::string text = "Settings, results and custom levels will not be saved: " +
                           FB_Paths::getUserFolderProblem() + ".";
        ZMiscTools::messageBox("No User Folder", text.c_str());
    }
    FB_Options::init();
    if (!initWindow())
        return false;
    FB_FrameTimer::start();
    FB_SpriteBank::setTileSetHooks(FB_Themes::init, FB_Themes::shutdown);
    FB_SpriteBank::load();
    FB_World::init();
    FB_EntityGrid::init();
    FB_ParticleSystem::init();
    FB_SoundFX::init();
    FB_MusicPlayer::init();
    FB_Fonts::init();
    FB_Mouse::init();
    FB_EscapeKey::init();
    FB_LevelManager::init();
    FB_LevelStats::init();
    FB_Cheats::init();
    FB_GameMode::init();
    FB_Tooltip::init();
    FB_Options::applyVolumes();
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
    FB_Tooltip::shutdown();
    FB_GameMode::shutdown();
    FB_Cheats::shutdown();
    FB_LevelStats::shutdown();
    FB_LevelManager::shutdown();
    FB_EscapeKey::shutdown();
    FB_Mouse::shutdown();
    FB_Fonts::shutdown();
    FB_MusicPlayer::shutdown();
    FB_SoundFX::shutdown();
    FB_ParticleSystem::shutdown();
    // Written here, once every screen that could change an option has been left.
    FB_Options::shutdown();
    FB_EntityGrid::shutdown();
    FB_World::shutdown();
    FB_SpriteBank::unload();
    FB_FrameTimer::shutdown();
    FB_Paths::shutdown();
    shutdownWindow();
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
