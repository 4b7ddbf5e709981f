// The engine factory: the game window and the renderer-bound objects made once it exists,
// the remembered window for the platform shell's notifications, and high-resolution names.
#include "ZFactory.h"

#include <cstring>

#include "ZMiscTools.h"
#include "ZWindow.h"
#include "ZWindowGL.h"
#include "ZWindowGLModules.h"

namespace {
int g_rendererType = 0;
ZWindowGL* g_window = nullptr;
} // namespace

namespace ZFactory {

ZWindow* createWindow(int rendererType, bool depthBuffer)
{
    if (rendererType != Z_RENDERER_OPENGL)
        return nullptr;
    g_rendererType = Z_RENDERER_OPENGL;
    g_window = new ZWindowGL(depthBuffer);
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

bool makeHiResName(char* out, size_t outSize, const char* path)
{
    static const char kPrefix[] = "ipad3res_";
    if (!out || outSize == 0)
        return false;
    out[0] = 0;
    if (!path)
        return false;
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    const char* sep = slash > backslash ? slash : backslash;
    size_t head = sep ? (size_t)(sep - path) + 1 : 0;
    size_t total = std::strlen(path) + sizeof kPrefix - 1;
    if (total + 1 > outSize)
        return false;
    std::memcpy(out, path, head);
    std::memcpy(out + head, kPrefix, sizeof kPrefix - 1);
    std::strcpy(out + head + sizeof kPrefix - 1, path + head);
    return true;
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
