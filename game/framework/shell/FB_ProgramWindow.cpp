// The shell's window set-up: the one game window at the fixed logical size of 800 x 600 and
// the picture all lines and filled rectangles are drawn with.
#include "FB_GameScreen.h"
#include "FB_Options.h"
#include "FB_Program.h"
#include "ZFactory.h"
#include "ZGraphic.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZWindow.h"

namespace {

const int32_t COLOUR_DEPTH = 32;
// Contact damage, camera smoothing and per-frame scoring are designed per frame: at most 60
// frames a second (besides vsync) keeps them the same on every display, and an idle menu does
// not spin a core.
const int64_t MAX_FRAME_RATE = 60;

void deleteWindow()
{
    delete getGameWindow();
    setGameWindow(nullptr);
}

} // namespace

bool initWindow()
{
    setScreenSize(800, 600);
    bool windowed = FB_Options::isWindowed();
    ZWindow* window = ZFactory::createWindow(Z_RENDERER_OPENGL, false);
    setGameWindow(window);
    if (!window)
        return false;
    if (!window->isAccelerated()) {
        ZMiscTools::messageBox("Graphics Problem",
                               "It appears that your computer doesn't have OpenGL acceleration.  To solve this "
                               "problem, you should update your video driver.");
        // The program ends here; nothing else will free the window object.
        deleteWindow();
        return false;
    }
    // Full screen takes the desktop as it is and shows the 800 x 600 game scaled to fit, with
    // bars on the sides or above and below; the mouse is mapped back to game pixels.
    window->setAspectCorrection(true);
    if (!window->createGameWindow(getScreenWidth(), getScreenHeight(), COLOUR_DEPTH, windowed, "Finbolt", nullptr)) {
        // Without a window nothing can be drawn; the window has logged why.
        ZLog::write("System: the game window could not be created, ERROR");
        deleteWindow();
        return false;
    }
    window->setMaxFrameRate(MAX_FRAME_RATE);
    setPrimitiveGraphic(ZFactory::createGraphic());
    return true;
}

void shutdownWindow()
{
    delete getPrimitiveGraphic();
    setPrimitiveGraphic(nullptr);
    deleteWindow();
}

void requestWindowQuit()
{
    if (ZWindow* window = getGameWindow())
        window->requestQuit();
}
