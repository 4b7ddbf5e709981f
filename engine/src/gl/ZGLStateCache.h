// ZGLStateCache: the one record of OpenGL state shared by every picture, batch and render
// target, so that runs of blits of one picture issue no state calls beyond their vertices.
// Binding compares only what the cache believes: whoever binds textures or switches contexts
// behind its back must reset it. The state-changing GL calls go through a table of function
// pointers so that tests can record them.
#pragma once

#include <GL/gl.h>

#include <cstdint>

class ZGraphic;
class ZWindowGL;

// The GL entry points whose use the cache filters.
struct ZGLCalls {
    void (*bindTexture)(GLenum target, GLuint texture);
    void (*enable)(GLenum cap);
    void (*disable)(GLenum cap);
    void (*blendFunc)(GLenum source, GLenum dest);
    void (*color4f)(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
    void (*texParameteri)(GLenum target, GLenum name, GLint value);
    void (*enableClientState)(GLenum array);
    void (*disableClientState)(GLenum array);
};

struct ZGLStateCache {
    static const uint32_t NONE = 0xFFFFFFFFu;

    uint32_t currentTexture = NONE;
    uint32_t currentTarget = NONE;
    float texCoordScaleX = 1.0f, texCoordScaleY = 1.0f;
    uint32_t blendSource = NONE, blendDest = NONE;
    ZWindowGL* window = nullptr;
    ZGraphic* renderTarget = nullptr;
    ZGraphic* interruptedTargets[3] = {nullptr, nullptr, nullptr};
    float viewHeight = 0.0f;
    bool colourChanged = false;
    void* currentBatch = nullptr;
    float quadPositions[8] = {};
    float quadTexCoords[8] = {};
    float quadColours[16] = {};

    // What the pictures need to know of the window's context, copied at set-up.
    float scaleFactor = 1.0f;
    bool hasRectangleTextures = false;
    bool hasMultitexture = false;
    bool hasFramebufferObjects = false;
    bool hasShaders = false;
    bool hasVertexBuffers = false;
    void* (*getProcAddress)(const char* name) = nullptr;
    int32_t maxTextureSize = 0;
    int64_t gameWidth = 0, gameHeight = 0, actualWidth = 0, actualHeight = 0, viewOffsetX = 0, viewOffsetY = 0;
    bool barsActive = false;
    uint32_t gameFramebuffer = 0;

    ZGLCalls gl;

    static ZGLStateCache& get();

    // Texture reset: nothing bound as far as the cache knows, both targets and the
    // texture-coordinate array off, scale 1.
    void resetTexture();
    // Full reset: texture and blend state unknown, colour white assumed.
    void resetFull();
    // glBlendFunc only when the pair changes.
    void setBlend(uint32_t source, uint32_t dest);
    // Forgets an installed batch and points the arrays at the shared quad again.
    void forgetBatch();
    // The fixed state every picture draw assumes, on the shared quad arrays.
    void installQuadArrays();

    // Restores the real GL entry points (tests replace them to record calls).
    void useRealCalls();
};
