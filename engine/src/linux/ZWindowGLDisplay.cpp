// Game window: the desktop mode, aspect correction, choosing and setting a full-screen display
// mode, giving the display back, switching at run time and listing the display's modes.
// Full screen is the same SDL window switched into a display mode, so the one GL context and
// its objects survive every switch.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glx.h>
#include <SDL.h>
#include <SDL_opengl.h>

#include <cmath>
#include <cstring>

#include "ZInput.h"
#include "ZInputPlatform.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZWindowGL.h"
#include "ZWindowGLModules.h"
#include "ZGLRecord.h"

#ifndef GLX_RENDERER_VIDEO_MEMORY_MESA
#define GLX_RENDERER_VIDEO_MEMORY_MESA 0x8187
#endif

namespace {

int64_t depthOfFormat(uint32_t format)
{
    return SDL_BITSPERPIXEL(format) == 16 ? 16 : 32;
}

int64_t refreshOf(const SDL_DisplayMode& m)
{
    return m.refresh_rate > 0 ? m.refresh_rate : 60;
}

} // namespace

void ZWindowGL::readDesktopMode()
{
    SDL_DisplayMode m;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &m) != 0)
        return;
    desktopModeSaved = true;
    desktopWidth = m.w;
    desktopHeight = m.h;
    desktopDepth = depthOfFormat(m.format);
    desktopRefresh = m.refresh_rate;
}

int64_t ZWindowGL::getDesktopWidth()
{
    SDL_DisplayMode m;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &m) == 0)
        return m.w;
    return desktopWidth;
}

int64_t ZWindowGL::getDesktopHeight()
{
    SDL_DisplayMode m;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &m) == 0)
        return m.h;
    return desktopHeight;
}

int64_t ZWindowGL::getRefreshRate()
{
    if (fullScreen)
        return desktopRefresh;
    SDL_DisplayMode m;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &m) == 0)
        return refreshOf(m);
    return 60;
}

bool ZWindowGL::fitsDesktop(int64_t width, int64_t height)
{
    readDesktopMode();
    int top = 0, left = 0, bottom = 0, right = 0;
    if (nativeWindow)
        SDL_GetWindowBordersSize(nativeWindow, &top, &left, &bottom, &right);
    return width + left + right <= desktopWidth && height + top + bottom <= desktopHeight;
}

bool ZWindowGL::isAspectCorrected()
{
    return pillarboxed;
}

int64_t ZWindowGL::getVideoMemory()
{
    // Mesa's renderer query answers megabytes; only a GLX context can be asked.
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!glContext || !driver || std::strcmp(driver, "x11") != 0)
        return 0;
    typedef Bool (*QueryFn)(int, unsigned int*);
    QueryFn query = (QueryFn)glXGetProcAddressARB((const GLubyte*)"glXQueryCurrentRendererIntegerMESA");
    unsigned int megabytes = 0;
    if (query && query(GLX_RENDERER_VIDEO_MEMORY_MESA, &megabytes))
        return (int64_t)megabytes * 1024;
    return 0;
}

void ZWindowGL::computeAspectCorrection(int64_t dw, int64_t dh, int64_t* w, int64_t* h)
{
    actualWidth = (int64_t)((float)gameWidth * scaleFactor);
    actualHeight = (int64_t)((float)gameHeight * scaleFactor);
    barsActive = pillarboxed = false;
    viewOffsetX = viewOffsetY = 0;
    if (!fullScreen)
        return;
    if (!aspectCorrection) {
        ZLog::write("OpenGL: actual game window: %d x %d", (int)actualWidth, (int)actualHeight);
        return;
    }
    if (dw <= 0 || dh <= 0 || *w <= 0 || *h <= 0) {
        ZLog::write("OpenGL: desktop dimensions are %dx%d: 4:3 screen", (int)dw, (int)dh);
        return;
    }
    float g = (float)dw / (float)dh;
    float r = (float)*w / (float)*h;
    if (g >= r) {
        ZLog::write("OpenGL: desktop dimensions are %dx%d: widescreen", (int)dw, (int)dh);
        pillarboxed = barsActive = true;
        float k = (float)dh / (float)*h;
        actualWidth = (int64_t)std::floor((float)*w * k);
        actualHeight = (int64_t)std::floor((float)*h * k);
        viewOffsetX = (dw - actualWidth) / 2;
        viewOffsetY = 0;
    } else if (g > 1 && g < r - 0.01f) {
        ZLog::write("OpenGL: desktop dimensions are %dx%d: narrow", (int)dw, (int)dh);
        barsActive = true;
        float k = (float)dw / (float)*w;
        actualWidth = (int64_t)std::floor((float)*w * k);
        actualHeight = (int64_t)std::floor((float)*h * k);
        viewOffsetX = 0;
        viewOffsetY = (dh - actualHeight) / 2;
    } else {
        ZLog::write("OpenGL: desktop dimensions are %dx%d: 4:3 screen", (int)dw, (int)dh);
        return;
    }
    *w = dw;
    *h = dh;
    ZLog::write("OpenGL: enabling 4:3 aspect correction, actual game window resized to %dx%d", (int)actualWidth,
                (int)actualHeight);
}

bool ZWindowGL::switchDisplayMode(int64_t w, int64_t h, int64_t depth)
{
    pendingModeValid = false;
    int count = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetNumDisplayModes(0) : 0;
    int64_t chosen = -1;
    if (depth == 16 || depth == 32) {
        // Several refresh rates of one size: the last one listed is taken.
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(0, i, &m) == 0 && m.w == w && m.h == h && depthOfFormat(m.format) == depth)
                chosen = i;
        }
    }
    if (chosen < 0) {
        ZLog::write("OpenGL: no suitable mode found for %dx%dx%d, ERROR", (int)w, (int)h, (int)depth);
        return false;
    }
    pendingModeIndex = chosen;
    pendingModeValid = true;
    if (nativeWindow && !applyFullScreenMode())
        return false;
    ZLog::write("OpenGL: switched to %dx%dx%d", (int)w, (int)h, (int)depth);
    return true;
}

// Puts the window into the chosen display mode, hides the cursor and takes the mouse. false,
// with the window left as it was, when SDL refuses the switch.
bool ZWindowGL::applyFullScreenMode()
{
    if (!nativeWindow || !pendingModeValid)
        return false;
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, (int)pendingModeIndex, &m) != 0)
        return false;
    // The desktop's own size needs no mode change: SDL's desktop full screen keeps the display
    // as it is, and the game is scaled into it. Without a window manager nothing else would
    // grow the window to the desktop.
    readDesktopMode();
    const bool desktopSize = m.w == desktopWidth && m.h == desktopHeight;
    if (desktopSize) {
        SDL_SetWindowPosition(nativeWindow, 0, 0);
        SDL_SetWindowSize(nativeWindow, m.w, m.h);
    }
    if ((!desktopSize && SDL_SetWindowDisplayMode(nativeWindow, &m) != 0) ||
        SDL_SetWindowFullscreen(nativeWindow, desktopSize ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_FULLSCREEN) != 0) {
        ZLog::write("OpenGL: SDL_SetWindowFullscreen returned %s, ERROR", SDL_GetError());
        SDL_SetWindowFullscreen(nativeWindow, 0);
        if (desktopSize)
            centreWindow();
        pendingModeValid = false;
        return false;
    }
    ZInput::setSystemCursorHidden(true);
    if (fullScreen)
        captureMouse();
    return true;
}

// In full screen the input module keeps the mouse position itself, fed by the pointer's
// positions; the pointer is confined to the window so it cannot leave for another screen.
// Relative mouse mode is not used: it passes on only devices' deltas, and pointers that move
// by absolute positions (tablets, remote desktops, input tools) would leave the cursor still.
void ZWindowGL::captureMouse()
{
    SDL_SetWindowMouseGrab(nativeWindow, SDL_TRUE);
    mouseCaptured = true;
}

void ZWindowGL::restoreDisplay()
{
    if (mouseCaptured) {
        if (nativeWindow)
            SDL_SetWindowMouseGrab(nativeWindow, SDL_FALSE);
        if (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_WarpMouseGlobal((int)ZInput::getCapturedX(), (int)(desktopHeight - ZInput::getCapturedY()));
        mouseCaptured = false;
    }
    if (nativeWindow && desktopModeSaved) {
        if (SDL_SetWindowFullscreen(nativeWindow, 0) != 0)
            ZLog::write("OpenGL: SDL_SetWindowFullscreen returned %s, ERROR", SDL_GetError());
        ZLog::write("OpenGL: switched back to windowed mode");
    }
    // The system cursor comes back only when the program has not hidden it: the input module
    // keeps that state, and its own cursor picture is drawn otherwise.
    ZInput::setSystemCursorHidden(ZInput::isCursorHidden());
}

// The state of a window whose switch to full screen failed: windowed, no bars.
void ZWindowGL::leaveFailedFullScreen()
{
    fullScreen = barsActive = false;
    actualWidth = (int64_t)((float)gameWidth * scaleFactor);
    actualHeight = (int64_t)((float)gameHeight * scaleFactor);
    viewOffsetX = viewOffsetY = 0;
}

void ZWindowGL::centreWindow()
{
    if (!nativeWindow)
        return;
    SDL_SetWindowSize(nativeWindow, (int)gameWidth, (int)gameHeight);
    SDL_SetWindowPosition(nativeWindow, (int)((desktopWidth - gameWidth) / 2),
                          (int)((desktopHeight - gameHeight) / 2));
}

bool ZWindowGL::setFullScreen(bool on)
{
    if (on == fullScreen)
        return true;
    int64_t mouseX = ZInput::readMouseX(), mouseY = ZInput::readMouseY();
    int64_t w = gameWidth, h = gameHeight;
    bool switched = true;
    if (!on) {
        fullScreen = false;
        actualWidth = gameWidth;
        actualHeight = gameHeight;
        barsActive = false;
        viewOffsetX = viewOffsetY = 0;
        restoreDisplay();
        centreWindow();
        trackingTag = Z_NATIVE_TRACKING_TAG;
        if (glContext) {
            setViewportToGameArea();
            glDisable(GL_SCISSOR_TEST);
        }
    } else {
        fullScreen = true;
        int64_t dw = desktopWidth, dh = desktopHeight;
        computeAspectCorrection(dw, dh, &w, &h);
        readDesktopMode();
        if (switchDisplayMode(w, h, desktopDepth)) {
            ZLog::write("OpenGL: toggled to fullscreen mode, %dx%dx%d", (int)w, (int)h, (int)desktopDepth);
            if (glContext) {
                setViewportToGameArea();
                glScissor((GLint)viewOffsetX, (GLint)viewOffsetY, (GLsizei)actualWidth, (GLsizei)actualHeight);
                if (barsActive)
                    glEnable(GL_SCISSOR_TEST);
                else
                    glDisable(GL_SCISSOR_TEST);
            }
        } else {
            ZLog::write("OpenGL: failed to switch to fullscreen, continuing in windowed mode");
            leaveFailedFullScreen();
            actualWidth = gameWidth;
            actualHeight = gameHeight;
            w = gameWidth;
            h = gameHeight;
            switched = false;
        }
    }
    drawableWidth = w;
    drawableHeight = h;

    viewWidth = gameWidth;
    viewHeight = gameHeight;
    renderingToTarget = false;
    updateFrameTarget();
    setupDrawingModules();
    ZInput::init(this, fullScreen ? nullptr : nativeWindow, viewOffsetX, viewOffsetY, mouseCaptured, 0, 0,
                 actualHeight > 0 ? (float)gameHeight / (float)actualHeight : 1.0f);
    ZInput::setMousePosition(mouseX, mouseY);
    ZMiscTools::setWindow(this);

    if (mouseX >= 0 && mouseY >= 0 && !fullScreen && mouseX < gameWidth && mouseY < gameHeight && mouseOutside &&
        nativeWindow && !focusLost && isMainWindow()) {
        if (ZInput::isCursorHidden())
            ZInput::setSystemCursorHidden(true);
        mouseOutside = false;
    }

    if (glContext) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        flipBackBuffer(true);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        restoreGameScissor();
    }
    applySwapInterval();
    resetFrameTiming();
    processEvents();
    return switched;
}

void ZWindowGL::suspendFullScreen()
{
    if (!fullScreen)
        return;
    setFullScreen(false);
    reenterFullScreen = true;
}

void ZWindowGL::onMiniaturize()
{
    if (fullScreen && nativeWindow)
        suspendFullScreen();
}

void ZWindowGL::enumerateDisplayModes(ZDisplayModeCallback callback)
{
    if (!callback || !SDL_WasInit(SDL_INIT_VIDEO))
        return;
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0)
            continue;
        // Indexed-colour modes are not offered.
        if (SDL_ISPIXELFORMAT_INDEXED(m.format))
            continue;
        ZDisplayMode mode = {m.w, m.h, depthOfFormat(m.format), refreshOf(m)};
        if (!callback(&mode))
            break;
    }
}
