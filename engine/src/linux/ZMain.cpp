// Process entry: starts the system layer and SDL's event system explicitly (no static object
// does it), runs the game's whole life and ends both again. The exit status is the shell's:
// 0 after a normal run (a window closed from outside is a quit), 1 when the game could not
// start, 2 when the connection to the display was lost, 3 after a quit forced by another X
// error. The log's lines also go to standard error, so a failure is never silent.
#include <SDL.h>
#include <unistd.h>

#include "ZApplication.h"
#include "ZDisplayErrors.h"
#include "ZFactory.h"
#include "ZGameEntry.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZQuitSignals.h"
#include "ZSound.h"
#include "ZTrueText.h"

namespace {

// The display is gone and Xlib lets no call return: the game saves what its shutdown would,
// the sound thread stops and the device closes (the sound library's exit-time teardown would
// otherwise run with its thread still playing), and the process ends without running any
// other teardown, all of which touches the display.
void endWithoutDisplay()
{
    gameEntrySaveNow();
    ZSound::releaseAll();
    ZLog::closeAtExit();
    _exit(ZDisplayErrors::EXIT_DISPLAY_LOST);
}

} // namespace

int main(int argc, char** argv)
{
    ZLog::setEcho(true);
    ZMiscTools::initSystem();
    // SDL's event system turns SIGINT and SIGTERM into a quit request that only ends the loop;
    // a hang-up (the terminal closed) does the same.
    SDL_SetMainReady();
    SDL_Init(SDL_INIT_EVENTS);
    ZQuitSignals::install();
    ZDisplayErrors::setEnding(endWithoutDisplay);
    int status = ZApplication::runApplication(argc, argv);
    if (status == 0 && ZDisplayErrors::sawOtherError())
        status = ZDisplayErrors::EXIT_DISPLAY_ERROR;
    // The sound system and the font library live for the whole run; end them here, before the
    // system layer, so the sound thread stops and the audio device closes cleanly.
    ZSound::releaseAll();
    ZTrueText::cleanup();
    ZFactory::shutdown();
    SDL_Quit();
    return status;
}
