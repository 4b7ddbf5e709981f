// The shell's window access and screen size.
#include "FB_GameScreen.h"

namespace {

// Null until the window set-up or a test hands in a window; nothing here deletes either pointer.
ZWindow* g_gameWindow = nullptr;
ZGraphic* g_primitiveGraphic = nullptr;
// 800 x 600 holds until setScreenSize runs, so the size can be read before initWindow.
int32_t g_screenWidth = 800;
int32_t g_screenHeight = 600;
bool g_pixelSnap = false;

} // namespace

ZWindow* getGameWindow() { return g_gameWindow; }
void setGameWindow(ZWindow* window) { g_gameWindow = window; }
ZGraphic* getPrimitiveGraphic() { return g_primitiveGraphic; }
void setPrimitiveGraphic(ZGraphic* picture) { g_primitiveGraphic = picture; }
int32_t getScreenWidth() { return g_screenWidth; }
int32_t getScreenHeight() { return g_screenHeight; }

void setScreenSize(int32_t width, int32_t height)
{
    g_screenWidth = width;
    g_screenHeight = height;
}

bool getPixelSnap() { return g_pixelSnap; }
void setPixelSnap(bool snap) { g_pixelSnap = snap; }
