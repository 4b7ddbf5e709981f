// The shell's window set-up: the one game window at the fixed logical size of 800 x 600 and
// the picture all lines and filled rectangles are drawn with.
#include "FB_Options.h"
#include "FB_Program.h"
#include "ZFactory.h"
#include "ZGraphic.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZWindow.h"

ZWindow* gameWindow = nullptr;
ZGraphic* primitiveGraphic = nullptr;
int32_t screenWidth = 800;
int32_t screenHeight = 600;
bool pixelSnap = false;

namespace {

const int32_t COLOUR_DEPTH = 32;

void deleteWindow()
{
    delete gameWindow;
    gameWindow = nullptr;
}

} // namespace

bool initWindow()
{
    screenWidth = 800;
    screenHeight = 600;
    bool windowed = FB_Options::isWindowed();
    gameWindow = ZFactory::createWindow(Z_RENDERER_OPENGL, false);
    if (!gameWindow)
        return false;
    if (!gameWindow->isAccelerated()) {
        ZMiscTools::messageBox("Graphics Problem",
                               "It appears that your computer doesn't have OpenGL acceleration.  To solve this "
                               "problem, you should update your video driver.");
        // The program ends here; nothing else will free the window object.
        deleteWindow();
        return false;
    }
    if (!gameWindow->createGameWindow(screenWidth, screenHeight, COLOUR_DEPTH, windowed, "Finbolt", nullptr)) {
        // Without a window nothing can be drawn; the window has logged why.
        ZLog::write("System: the game window could not be created, ERROR");
        deleteWindow();
        return false;
    }
    primitiveGraphic = ZFactory::createGraphic();
    return true;
}

void shutdownWindow()
{
    delete primitiveGraphic;
    primitiveGraphic = nullptr;
    deleteWindow();
}

void requestWindowQuit()
{
    if (gameWindow)
        gameWindow->requestQuit();
}
