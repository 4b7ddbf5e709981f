// The platform half of the input module on SDL: the system cursor, warping, and the last
// mouse location the window's events reported.
#include <SDL.h>
#include <unistd.h>

#include "ZInputPlatform.h"

namespace {
int64_t g_mouseX = 0;
int64_t g_mouseYUp = 0;
} // namespace

namespace ZInputPlatform {

void setMouseLocation(int64_t x, int64_t yUp)
{
    g_mouseX = x;
    g_mouseYUp = yUp;
}

void getMouseLocation(int64_t* x, int64_t* yUp)
{
    *x = g_mouseX;
    *yUp = g_mouseYUp;
}

void showSystemCursor(bool show)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void warpMouse(void* nativeWindow, int64_t x, int64_t yDown)
{
    if (nativeWindow && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_WarpMouseInWindow((SDL_Window*)nativeWindow, (int)x, (int)yDown);
}

void warpMouseYUp(void* nativeWindow, int64_t x, int64_t yUp)
{
    if (!nativeWindow || !SDL_WasInit(SDL_INIT_VIDEO))
        return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize((SDL_Window*)nativeWindow, &w, &h);
    SDL_WarpMouseInWindow((SDL_Window*)nativeWindow, (int)x, (int)(h - yUp));
}

void sleepMicroseconds(int64_t us)
{
    usleep((useconds_t)us);
}

} // namespace ZInputPlatform
