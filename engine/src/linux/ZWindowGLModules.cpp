// The window's calls into the drawing and text modules. Vertex lists, batches and pixel
// shaders have no GL implementation in this program yet: their creators answer null and the
// window's calls into them do nothing.
#include "ZWindowGLModules.h"

#include "ZGLStateCache.h"
#include "ZGraphicGL.h"
#include "ZTextFace.h"
#include "ZWindowGL.h"

namespace ZWindowGLModules {

ZGraphic* newGraphic()
{
    return new ZGraphicGL();
}

ZVertexList* newVertexList()
{
    return nullptr;
}

ZBatch* newBatch()
{
    return nullptr;
}

ZPixelShader* newPixelShader()
{
    return nullptr;
}

// What pictures need of the window's context, read once per context and per switch between
// window and full screen.
void setupWindow(ZWindowGL* window)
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
    ZGraphicGL::setupContext(window, info);
}

void freeAll()
{
    ZGraphicGL::freeAll();
}

void endFrame()
{
    ZGraphicGL::endFrame();
}

void cleanupText()
{
    ZTextFace::cleanup();
}

void setViewHeight(int64_t height)
{
    ZGLStateCache::get().viewHeight = (float)height;
}

float getViewHeight()
{
    return ZGLStateCache::get().viewHeight;
}

void drawSolidRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    ZGraphicGL::drawSolidRect(x1, y1, x2, y2, r, g, b, a);
}

void bindShader(ZPixelShader*) {}
void unbindShader(ZPixelShader*) {}
void setShaderParameter(ZPixelShader*, int, float, float, float, float) {}

} // namespace ZWindowGLModules
