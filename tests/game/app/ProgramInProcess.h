// The real program started inside the test's own process, as main() starts it, on the X server
// the test runs under; the test then drives its frames and reads its state directly.
#pragma once

#include <SDL.h>
#include <dlfcn.h>

#include "FB_ProgramMain.h"
#include "ZLog.h"
#include "ZMiscTools.h"

namespace fbtest {

// Whether the program started. The log is emptied first, so a test reads only this run's lines.
inline bool startProgramInProcess()
{
    // The software GL driver is unloaded with the window. Kept mapped, what it keeps for itself
    // stays attributable to it at exit, where the leak checker's suppressions cover it.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    ZMiscTools::initSystem();
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_EVENTS) != 0)
        return false;
    ZLog::reset();
    return initProgram();
}

} // namespace fbtest
