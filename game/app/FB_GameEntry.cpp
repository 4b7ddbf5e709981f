// The game's entry functions, which the engine's main loop calls: they hand the engine's
// calls to the program. The command line is not used.
#include "FB_GameScreen.h"
#include "FB_ProgramMain.h"
#include "ZGameEntry.h"

ZWindow* gameEntryInit(const char*)
{
    return initProgram() ? getGameWindow() : nullptr;
}

void gameEntryUpdate() { updateProgram(); }

void gameEntryRender() { renderProgram(); }

void gameEntryShutdown() { shutdownProgram(); }

void gameEntrySaveNow() { saveProgramFiles(); }
