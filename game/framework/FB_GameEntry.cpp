// The game's four entry functions, until the program shell takes them over: open the
// 800 x 600 game window, clear it each frame and run until the window is closed.
#include "ZFactory.h"
#include "ZGameEntry.h"
#include "ZWindow.h"

namespace {

ZWindow* g_gameWindow = nullptr;

bool onWindowEvent(ZEvent*)
{
    return true;
}

} // namespace

ZWindow* gameEntryInit(const char*)
{
    g_gameWindow = ZFactory::createWindow(Z_RENDERER_OPENGL, false);
    if (!g_gameWindow)
        return nullptr;
    if (!g_gameWindow->createGameWindow(800, 600, 32, true, "Finbolt", nullptr)) {
        delete g_gameWindow;
        g_gameWindow = nullptr;
        return nullptr;
    }
    g_gameWindow->setEventCallback(onWindowEvent);
    g_gameWindow->setClearColour(0.05f, 0.2f, 0.35f, 1.0f);
    return g_gameWindow;
}

void gameEntryUpdate() {}

void gameEntryRender()
{
    g_gameWindow->setWorldView(true, 0, 0, 0, 1);
}

void gameEntryShutdown()
{
    delete g_gameWindow;
    g_gameWindow = nullptr;
}
