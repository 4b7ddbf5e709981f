// The window's registration with the picture module: what pictures need of the window's
// context, read once per context and per switch between window and full screen. Kept apart so
// that programs without the window (the picture tests) do not pull in its class.
#include "ZGraphicGL.h"
#include "ZWindowGL.h"

void ZGraphicGL::setupWindow(ZWindowGL* window)
{
    if (!window)
        return;
    ZGraphicContextInfo info;
    info.scaleFactor = window->getScaleFactor();
    info.hasRectangleTextures = window->hasRectangleTextures;
    info.hasMultitexture = window->hasMultitexture;
    info.maxTextureSize = window->maxTextureSize;
    info.gameHeight = float(window->gameHeight);
    info.gameWidth = window->gameWidth;
    info.actualWidth = window->actualWidth;
    info.actualHeight = window->actualHeight;
    info.viewOffsetX = window->viewOffsetX;
    info.viewOffsetY = window->viewOffsetY;
    info.barsActive = window->barsActive;
    setupContext(window, info);
}
