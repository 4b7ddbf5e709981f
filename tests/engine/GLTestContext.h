// A real Mesa context for the picture tests: a hidden SDL window with a compatibility GL
// context, the window's 2-D projection (y up, the drawing module flips game y), and read-back
// of pixels in game coordinates.
#pragma once

#include <SDL.h>
#include <GL/gl.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "ZGLStateCache.h"
#include "ZGraphicGL.h"

class GLTestContext {
public:
    bool open(int width, int height, bool rectangleTextures = true)
    {
        w = width;
        h = height;
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return fail("SDL_Init");
        // One extra reference keeps the GL library loaded until exit, so that leak reports of
        // the driver name its library (and meet the suppressions) instead of an unloaded module.
        static const bool glHeld = SDL_GL_LoadLibrary(nullptr) == 0;
        if (!glHeld)
            return fail("SDL_GL_LoadLibrary");
        window = SDL_CreateWindow("picture test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window)
            return fail("SDL_CreateWindow");
        context = SDL_GL_CreateContext(window);
        if (!context)
            return fail("SDL_GL_CreateContext");
        SDL_GL_MakeCurrent(window, context);
        const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        hasMultitexture = ext && std::strstr(ext, "GL_ARB_multitexture");
        hasFramebufferObjects = ext && std::strstr(ext, "GL_ARB_framebuffer_object");
        hasShaders = ext && std::strstr(ext, "GL_ARB_fragment_program");
        hasVertexBuffers = ext && std::strstr(ext, "GL_ARB_vertex_buffer_object");
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        setup(rectangleTextures, maxSize);
        return true;
    }

    void setup(bool rectangleTextures, int maxTextureSize = 0, float scale = 1.0f)
    {
        glViewport(0, 0, w, h);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, w, 0, h, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_SCISSOR_TEST);
        ZGraphicContextInfo info{scale, rectangleTextures, hasMultitexture, maxTextureSize, float(h), w, w, h, 0, 0,
                                 false, hasFramebufferObjects, hasShaders, hasVertexBuffers, SDL_GL_GetProcAddress};
        ZGraphicGL::setupContext(nullptr, info);
    }

    void clear(float r, float g, float b)
    {
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // RGBA of the pixel at game (x, y), y down.
    uint32_t pixel(int x, int y)
    {
        uint8_t p[4] = {};
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, h - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | 0xFF000000u;
    }

    // The whole frame, rows top to bottom, as 0xAABBGGRR with alpha 255.
    uint32_t* frame()
    {
        uint32_t* px = new uint32_t[size_t(w) * h];
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (int y = 0; y < h; ++y)
            glReadPixels(0, h - 1 - y, w, 1, GL_RGBA, GL_UNSIGNED_BYTE, px + size_t(y) * w);
        for (size_t i = 0; i < size_t(w) * h; ++i)
            px[i] |= 0xFF000000u;
        return px;
    }

    void close()
    {
        ZGraphicGL::freeAll();
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
        // SDL's video stays up until exit: quitting it would unload the GL driver, and leak
        // reports of the driver would then lose the names the suppressions match.
    }

    std::string error;
    int w = 0, h = 0;
    bool hasMultitexture = false;
    bool hasFramebufferObjects = false;
    bool hasShaders = false;
    bool hasVertexBuffers = false;

private:
    bool fail(const char* what)
    {
        error = std::string(what) + ": " + SDL_GetError();
        return false;
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// Channel-wise closeness of two RGBA values, for blending results.
inline bool near(uint32_t a, uint32_t b, int tolerance)
{
    for (int c = 0; c < 3; ++c) {
        const int d = int((a >> (8 * c)) & 0xFF) - int((b >> (8 * c)) & 0xFF);
        if (d > tolerance || d < -tolerance)
            return false;
    }
    return true;
}

inline uint32_t rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r | (g << 8) | (b << 16) | 0xFF000000u;
}
