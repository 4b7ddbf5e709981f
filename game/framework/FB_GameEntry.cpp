// The game's four entry functions, which the engine's main loop calls: they hand the engine's
// calls to the program shell. The command line is not used.
#include "FB_Program.h"
#include "ZGameEntry.h"

ZWindow* gameEntryInit(const char*)
{
    return initProgram() ? gameWindow : nullptr;
}

void gameEntryUpdate() { updateProgram(); }

void gameEntryRender() { renderProgram(); }

void gameEntryShutdown() { shutdownProgram(); }
