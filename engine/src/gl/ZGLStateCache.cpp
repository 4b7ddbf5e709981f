// The shared GL state record and its two resets.
#include "ZGLStateCache.h"
#include "ZGLRecord.h"

#ifndef GL_TEXTURE_RECTANGLE_ARB
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5
#endif

ZGLStateCache& ZGLStateCache::get()
{
    // Built once, on the first call, with the real entry points already installed, so no caller
    // ever finds an empty call table.
    static ZGLStateCache cache = [] {
        ZGLStateCache c;
        c.useRealCalls();
        return c;
    }();
    return cache;
}

void ZGLStateCache::useRealCalls()
{
    gl.bindTexture = glBindTexture;
    gl.enable = glEnable;
    gl.disable = glDisable;
    gl.blendFunc = glBlendFunc;
    gl.color4f = glColor4f;
    gl.texParameteri = glTexParameteri;
    gl.enableClientState = glEnableClientState;
    gl.disableClientState = glDisableClientState;
}

// This issues the disables as well as forgetting the binding, so afterwards GL matches what the
// cache believes: no texture target and no coordinate array enabled.
void ZGLStateCache::resetTexture()
{
    currentTexture = NONE;
    currentTarget = NONE;
    gl.disable(GL_TEXTURE_2D);
    gl.disable(GL_TEXTURE_RECTANGLE_ARB);
    gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
    texCoordScaleX = texCoordScaleY = 1.0f;
}

// No GL call is made here. NONE matches no real texture or blend factor, so the next bind and the
// next setBlend always issue their call.
void ZGLStateCache::resetFull()
{
    currentTexture = currentTarget = NONE;
    blendSource = blendDest = NONE;
    texCoordScaleX = texCoordScaleY = 1.0f;
    colourChanged = false;
}

void ZGLStateCache::setBlend(uint32_t source, uint32_t dest)
{
    if (blendSource == source && blendDest == dest)
        return;
    blendSource = source;
    blendDest = dest;
    gl.blendFunc(source, dest);
}

void ZGLStateCache::forgetBatch()
{
    // Without a batch, the arrays already point at the shared quad.
    if (!currentBatch)
        return;
    currentBatch = nullptr;
    gl.disableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, quadPositions);
    glTexCoordPointer(2, GL_FLOAT, 0, quadTexCoords);
}

void ZGLStateCache::installQuadArrays()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gl.disable(GL_TEXTURE_2D);
    gl.disable(GL_TEXTURE_RECTANGLE_ARB);
    glShadeModel(GL_SMOOTH);
    gl.enableClientState(GL_VERTEX_ARRAY);
    gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.disableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, quadPositions);
    glTexCoordPointer(2, GL_FLOAT, 0, quadTexCoords);
    // This goes straight to GL rather than through setBlend, so the cache's blend pair is not
    // updated. After resetFull it stays NONE, and the next setBlend still calls GL.
    gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.color4f(1.0f, 1.0f, 1.0f, 1.0f);
}
