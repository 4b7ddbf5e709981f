// The engine factory: the game window and the renderer-bound objects made once it exists,
// and the remembered window for the platform shell's notifications.
#include "ZFactory.h"

#include <cstring>

#include "ZMiscTools.h"
#include "ZSysDebug.h"
#include "ZTextFace.h"
#include "ZWindow.h"
#include "ZWindowGL.h"
#include "ZWindowGLModules.h"

namespace {
int g_rendererType = 0;
ZWindowGL* g_window = nullptr;
// The crash handler's global object, made at start-up and destroyed at exit. The game sets no
// crash callback, so a fault still ends the program by its signal.
ZSysDebug g_sysDebug;
} // namespace

namespace ZFactory {

ZWindow* createWindow(int rendererType, bool depthBuffer)
{
    if (rendererType != Z_RENDERER_OPENGL)
        return nullptr;
    g_rendererType = Z_RENDERER_OPENGL;
    g_window = new ZWindowGL(depthBuffer);
    // Text faces make their page pictures through the factory from now on.
    ZTextFace::setPictureMaker(createGraphic);
    // Alerts tell the window that focus left and came back.
    ZMiscTools::setFocusHook(onFocusChange);
    return g_window;
}

ZGraphic* createGraphic()
{
    return g_rendererType == Z_RENDERER_OPENGL ? ZWindowGLModules::newGraphic() : nullptr;
}

ZVertexList* createVertexList()
{
    return g_rendererType == Z_RENDERER_OPENGL ? ZWindowGLModules::newVertexList() : nullptr;
}

ZBatch* createBatch()
{
    return g_rendererType == Z_RENDERER_OPENGL ? ZWindowGLModules::newBatch() : nullptr;
}

ZPixelShader* createPixelShader()
{
    return g_rendererType == Z_RENDERER_OPENGL ? ZWindowGLModules::newPixelShader() : nullptr;
}

int getRendererType()
{
    return g_rendererType;
}

ZWindow* getWindow()
{
    return g_window;
}

void forgetWindow()
{
    g_window = nullptr;
}

void shutdown()
{
    g_window = nullptr;
    ZMiscTools::cleanupSystem();
}

void requestQuit()
{
    if (g_window)
        g_window->setQuitRequested();
}

void onMiniaturize()
{
    if (g_window)
        g_window->onMiniaturize();
}

void onFocusChange(bool active)
{
    if (g_window)
        g_window->onFocusChange(active);
}

} // namespace ZFactory
