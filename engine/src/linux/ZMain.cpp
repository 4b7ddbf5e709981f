// Process entry: starts the system layer and SDL's event system explicitly (no static object
// does it), runs the game's whole life and ends both again. The exit status is the shell's:
// 0 after a normal run, non-zero when the game could not start. The log's lines also go to
// standard error, so a failure is never silent.
#include <SDL.h>

#include "ZApplication.h"
#include "ZFactory.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZQuitSignals.h"
#include "ZSound.h"
#include "ZTrueText.h"

int main(int argc, char** argv)
{
    ZLog::setEcho(true);
    ZMiscTools::initSystem();
    // SDL's event system turns SIGINT and SIGTERM into a quit request that only ends the loop;
    // a hang-up (the terminal closed) does the same.
    SDL_SetMainReady();
    SDL_Init(SDL_INIT_EVENTS);
    ZQuitSignals::install();
    int status = ZApplication::runApplication(argc, argv);
    // The sound system and the font library live for the whole run; end them here, before the
    // system layer, so the sound thread stops and the audio device closes cleanly.
    ZSound::releaseAll();
    ZTrueText::cleanup();
    ZFactory::shutdown();
    SDL_Quit();
    return status;
}
