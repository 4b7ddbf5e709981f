// ZPixelShader: a fragment program that replaces the fixed-function texturing and colouring
// of everything drawn while the window has it selected (ZWindow::setPixelShader). Made by
// ZFactory::createPixelShader; every live shader is in one list so that the engine can free
// all programs together. Main thread only.
#pragma once

#include "ZObjectBase.h"

class ZPixelShader : public ZObjectListable {
public:
    // Loads program text (ARB fragment-program assembly) from a resource; false when the
    // window has no programmable shading, the file is missing, empty or too long, or the
    // driver refuses the program (logged with its error position).
    virtual bool loadShader(const char* path) = 0;
    virtual void freeShader() = 0;
};
