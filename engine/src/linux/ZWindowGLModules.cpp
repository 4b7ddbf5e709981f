// The window's calls into the drawing and text modules: pictures, vertex lists, batches and
// pixel shaders on OpenGL, and the text faces.
#include "ZWindowGLModules.h"

#include <SDL.h>

#include "ZBatchGL.h"
#include "ZGLStateCache.h"
#include "ZGraphicGL.h"
#include "ZPixelShaderGL.h"
#include "ZVertexListGL.h"
#include "ZTextFace.h"
#include "ZWindowGL.h"

namespace ZWindowGLModules {

ZGraphic* newGraphic()
{
    return new ZGraphicGL();
}

ZVertexList* newVertexList()
{
    return new ZVertexListGL();
}

ZBatch* newBatch()
{
    return new ZBatchGL();
}

ZPixelShader* newPixelShader()
{
    return new ZPixelShaderGL();
}

namespace {

ZWindowGL* g_window = nullptr;

void beginTargetView(int64_t textureWidth, int64_t textureHeight, bool clear)
{
    if (g_window)
        g_window->beginTargetView(textureWidth, textureHeight, clear);
}

void endTargetView()
{
    if (g_window)
        g_window->endTargetView();
}

// A shader deleted while selected: the window selects none.
void deselectShader(ZPixelShader* shader)
{
    if (g_window && g_window->getPixelShader() == shader)
        g_window->setPixelShader(nullptr);
}

}  // namespace

// What pictures need of the window's context, read once per context and per switch between
// window and full screen.
void setupWindow(ZWindowGL* window)
{
    if (!window)
        return;
    g_window = window;
    ZGraphicGL::setRenderTargetView(ZRenderTargetView{beginTargetView, endTargetView});
    ZPixelShaderGL::setDeselectHook(deselectShader);
    ZGraphicContextInfo info;
    info.scaleFactor = window->getScaleFactor();
    info.hasRectangleTextures = window->hasRectangleTextures;
    info.hasMultitexture = window->hasMultitexture;
    info.maxTextureSize = window->maxTextureSize;
    info.gameHeight = float(window->gameHeight);
    info.gameWidth = window->gameWidth;
    info.gameFramebuffer = window->getGameFramebuffer();
    // A scaled frame is drawn at the game's size: grabs read it whole, without bars.
    const bool framed = info.gameFramebuffer != 0;
    info.actualWidth = framed ? window->gameWidth : window->actualWidth;
    info.actualHeight = framed ? window->gameHeight : window->actualHeight;
    info.viewOffsetX = framed ? 0 : window->viewOffsetX;
    info.viewOffsetY = framed ? 0 : window->viewOffsetY;
    info.barsActive = framed ? false : window->barsActive;
    info.hasFramebufferObjects = window->hasFramebufferObjects;
    info.hasShaders = window->hasShaders && window->hasFragmentPrograms;
    info.hasVertexBuffers = window->hasVertexBuffers;
    info.getProcAddress = SDL_GL_GetProcAddress;
    ZGraphicGL::setupContext(window, info);
}

void freeAll()
{
    // Open render targets end through the window's view, so it is forgotten only afterwards.
    ZGraphicGL::freeAll();
    ZBatchGL::freeAll();
    ZPixelShaderGL::freeAll();
    g_window = nullptr;
}

void endFrame()
{
    ZGraphicGL::endFrame();
    ZBatchGL::endFrame();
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

void bindShader(ZPixelShader* shader)
{
    if (shader)
        static_cast<ZPixelShaderGL*>(shader)->bind();
}

void unbindShader(ZPixelShader*)
{
    ZPixelShaderGL::unbind();
}

void setShaderParameter(ZPixelShader* shader, int index, float a, float b, float c, float d)
{
    const float values[4] = {a, b, c, d};
    if (shader && index >= 0)
        static_cast<ZPixelShaderGL*>(shader)->setLocalParameter(uint32_t(index), values);
}

} // namespace ZWindowGLModules
