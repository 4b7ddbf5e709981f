// Game window: the frame flip (engine cursor, aspect bars, fade veil, swap, event pump,
// inactive wait, input release after a focus loss, frame-rate limit, frame timing).
#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>

#include "ZInput.h"
#include "ZMiscTools.h"
#include "ZTouchEmulation.h"
#include "ZWindowGL.h"
#include "ZWindowGLModules.h"
#include "ZGLRecord.h"

namespace {

int64_t engineClock()
{
    return ZMiscTools::getTimeMs();
}

} // namespace

void ZWindowGL::drawBlackRect(float x1, float y1, float x2, float y2, float alpha)
{
    if (glContext)
        ZWindowGLModules::drawSolidRect(x1, y1, x2, y2, 0, 0, 0, alpha);
}

void ZWindowGL::drawFlipOverlays()
{
    if (clipRectActive)
        setClipRect(false, 0, 0, 0, 0);
    bool cursorWanted = softwareCursor || (fullScreen && !ZInput::isCursorHidden());
    if (cursorWanted && !quitRequested && (fullScreen || !mouseOutside))
        ZInput::drawCursor();
    setWorldView(false, 0, 0, 0, 1);
    // A scaled frame gets its bars when it is shown.
    if (barsActive && !frameTarget.framebuffer) {
        float gw = (float)gameWidth, gh = (float)gameHeight;
        drawBlackRect(gw - 0.5f, -1, gw + 2, gh + 1, 1);
        drawBlackRect(-1, gh - 0.5f, gw + 1, gh + 2, 1);
        if (viewOffsetX > 0 || viewOffsetY > 0) {
            glViewport(0, 0, (GLsizei)drawableWidth, (GLsizei)drawableHeight);
            glDisable(GL_SCISSOR_TEST);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(0, (double)drawableWidth, 0, (double)drawableHeight, -100, 100);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            ZWindowGLModules::setViewHeight(drawableHeight);
            float ox = (float)viewOffsetX, oy = (float)viewOffsetY;
            float aw = (float)actualWidth, ah = (float)actualHeight;
            if (viewOffsetX > 0) {
                drawBlackRect(-1, -1, ox, ah + 1, 1);
                drawBlackRect(ox + aw, -1, 2 * ox + aw + 1, ah + 1, 1);
            } else {
                drawBlackRect(-1, -1, aw + 1, oy, 1);
                drawBlackRect(-1, oy + ah, aw + 1, 2 * oy + ah + 1, 1);
            }
            setViewportToGameArea();
            glScissor((GLint)viewOffsetX, (GLint)viewOffsetY, (GLsizei)actualWidth, (GLsizei)actualHeight);
            glEnable(GL_SCISSOR_TEST);
            setWorldView(false, 0, 0, 0, 1);
            ZWindowGLModules::setViewHeight(gameHeight);
        }
    }
    if (fadeLevel < 1)
        drawBlackRect(-1, -1, (float)gameWidth + 1, (float)gameHeight + 1, 1 - fadeLevel);
}

void ZWindowGL::setFrameKeeping(bool on)
{
    frameKeeping = on;
    if (glContext)
        ZGLRecord::setEnabled(on);
}

void ZWindowGL::flipBackBuffer(bool waitIfInactive)
{
    frameKept = false;
    if (glContext) {
        drawFlipOverlays();
        presentFrameTarget();
        // The shown picture stands for the frame only while nothing outside its drawing touched
        // it: a kept frame across a resize or a full-screen switch would show the old picture
        // at the wrong size.
        const bool mayKeep = !eventSinceShown && !reenterFullScreen && drawableWidth == shownWidth &&
                             drawableHeight == shownHeight && fullScreen == shownFullScreen;
        ZGLRecord::setDrawableSize((int)drawableWidth, (int)drawableHeight);
        frameKept = ZGLRecord::finishFrame(mayKeep);
        if (!frameKept) {
            SDL_GL_SwapWindow(nativeWindow);
            eventSinceShown = false;
            shownWidth = drawableWidth;
            shownHeight = drawableHeight;
            shownFullScreen = fullScreen;
        }
        ZWindowGLModules::endFrame();
        if (frameTarget.framebuffer)
            glBindFramebuffer(GL_FRAMEBUFFER, frameTarget.framebuffer);
    }
    // Events taken from here on belong to the next frame.
    ZInput::endFrame();
    processEvents();
    // Nothing drawn while hidden is seen: wait for the window instead of spinning. The frame
    // after the wait starts its timing afresh, like the one after a focus loss.
    if (waitWhileHidden())
        resetFrameTiming();
    if (waitIfInactive)
        waitWhileInactive();
    if (focusLost)
        releaseInputAfterFocusLoss();

    int64_t now = engineClock();
    if (touchEmulation && eventCallback)
        ZTouchEmulation::tick(timing.lastFrameTime == -1 ? 0 : now - timing.lastFrameTime, eventCallback);
    now = timing.limit(now, engineClock, ZMiscTools::sleepUntilMs);
    timing.record(now);
    if (reenterFullScreen) {
        setFullScreen(true);
        reenterFullScreen = false;
    }
}

// Holds the program while the window is in the background. A quit request, a closed window
// or a missing display ends the wait: a headless run never hangs here.
void ZWindowGL::waitWhileInactive()
{
    if (skipInactiveWait) {
        skipInactiveWait = false;
        return;
    }
    if (!nativeWindow || isMainWindow())
        return;
    // Without a display nothing can bring the window back to the front.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)
        return;
    while (!quitRequested && nativeWindow && !isMainWindow()) {
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            break;
        // The event wait is bounded so a quit signal that arrives without an event still ends it.
        pumpOne(true);
        if (SDL_GetWindowFlags(nativeWindow) & SDL_WINDOW_HIDDEN)
            break;
    }
    focusLost = true;
}

bool ZWindowGL::waitWhileHidden()
{
    const uint32_t hidden = SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED;
    if (!nativeWindow || !(SDL_GetWindowFlags(nativeWindow) & hidden))
        return false;
    // A driver without a display never shows the window again.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)
        return false;
    bool waited = false;
    while (!quitRequested && nativeWindow && (SDL_GetWindowFlags(nativeWindow) & hidden)) {
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            break;
        // Bounded, so a quit signal that arrives without an event still ends the wait.
        pumpOne(true);
        waited = true;
    }
    return waited;
}

void ZWindowGL::releaseInputAfterFocusLoss()
{
    resetFrameTiming();
    for (int64_t k = 0; k < 100; ++k)
        ZInput::setKeyState(k, false);
    for (int64_t b = 1; b <= 3; ++b)
        ZInput::setButtonState(b, false);
    focusLost = false;
}

