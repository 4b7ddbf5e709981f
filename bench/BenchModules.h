// The game's modules a benchmark needs, started through the program's one start-up.
#pragma once

#include <cstdio>

#include "FB_Modules.h"

// Starts what setup names. False, with one line on standard error and whatever did start
// stopped again, when a module cannot start.
inline bool startBenchModules(const FB_Modules::Setup& setup)
{
    if (FB_Modules::start(setup))
        return true;
    std::fprintf(stderr, "the game's modules did not start\n");
    FB_Modules::stop();
    return false;
}
