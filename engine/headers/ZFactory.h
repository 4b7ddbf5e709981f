// ZFactory: the engine's front door for renderer-bound objects. It makes the game window and,
// once a window exists, the pictures, vertex lists, batches and pixel shaders of its renderer,
// and it remembers the window so that the platform shell's quit, focus and minimise
// notifications reach it. Objects it makes belong to the caller.
#pragma once

#include <cstddef>

class ZWindow;
class ZGraphic;
class ZVertexList;
class ZBatch;
class ZPixelShader;

namespace ZFactory {

// Renderer 1 (Z_RENDERER_OPENGL) makes the window; any other type answers null.
ZWindow* createWindow(int rendererType, bool depthBuffer);
// Null before the first window, or while the module is not built into the program.
ZGraphic* createGraphic();
ZVertexList* createVertexList();
ZBatch* createBatch();
ZPixelShader* createPixelShader();

int getRendererType();
ZWindow* getWindow();
void forgetWindow();
// Forgets the window and cleans up the system layer.
void shutdown();

// out = path with "ipad3res_" put in front of its file name (after the last '/' or '\\').
// A path without a separator gets the prefix in front. false (out empty) when the result
// does not fit outSize.
bool makeHiResName(char* out, size_t outSize, const char* path);

// Notifications of the platform shell.
void requestQuit();
void onMiniaturize();
void onFocusChange(bool active);

} // namespace ZFactory
