// The window's calls into the drawing and text modules: registering the window with them,
// freeing their GL objects before the context goes, ending their frame, the pixel shaders and
// the view height the drawing module flips y against. Kept in one place so that the window
// code reads the same whichever of these modules a program links.
#pragma once

#include <cstdint>

class ZWindowGL;
class ZPixelShader;
class ZGraphic;
class ZVertexList;
class ZBatch;

namespace ZWindowGLModules {

// New objects of the GL drawing modules; null while a module is not part of the program.
ZGraphic* newGraphic();
ZVertexList* newVertexList();
ZBatch* newBatch();
ZPixelShader* newPixelShader();

void setupWindow(ZWindowGL* window);
void freeAll();
void endFrame();
void cleanupText();
void setViewHeight(int64_t height);
float getViewHeight();
// Untextured blended rectangle in game coordinates; nothing when alpha is 0 or less.
void drawSolidRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
void bindShader(ZPixelShader* shader);
void unbindShader(ZPixelShader* shader);
void setShaderParameter(ZPixelShader* shader, int index, float a, float b, float c, float d);

} // namespace ZWindowGLModules
