// Game window: construction, creation with the OpenGL capability probe and the start-up
// requirements, teardown, and the small operations. Events, the flip, display modes and the
// view state live in the ZWindowGL*.cpp files beside this one.
#define GL_GLEXT_PROTOTYPES 1
#include "ZWindowGL.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "ZDisplayErrors.h"
#include "ZFactory.h"
#include "ZGraphic.h"
#include "ZInput.h"
#include "ZLibraryPin.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZWindowGLModules.h"
#include "ZGLRecord.h"

namespace {

void setIdentity(float* m)
{
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

bool contains(const char* haystack, const char* needle)
{
    return haystack && std::strstr(haystack, needle) != nullptr;
}

const char* supported(bool yes)
{
    return yes ? "supported" : "NOT supported";
}

} // namespace

ZWindowGL::ZWindowGL(bool depth) : depthBuffer(depth)
{
    adapterName[0] = 0;
    setIdentity(projectionMatrix);
    setIdentity(viewMatrix);
    // FINBOLT_KEEP_FRAMES=0 draws every frame, so that runs with and without kept frames compare.
    const char* keep = std::getenv("FINBOLT_KEEP_FRAMES");
    frameKeeping = !(keep && std::strcmp(keep, "0") == 0);
}

ZWindowGL::~ZWindowGL()
{
    eventCallback = nullptr;
    nativeEventHook = nullptr;
    // The platform shell's notifications must not reach a deleted window.
    if (ZFactory::getWindow() == this)
        ZFactory::forgetWindow();
    // GL objects go while the context still exists; without one there is nothing to free.
    releaseDrawingModules();
    destroyContexts();
    if (sdlVideoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        sdlVideoStarted = false;
    }
}

void ZWindowGL::releaseDrawingModules()
{
    ZWindowGLModules::cleanupText();
    ZInput::release();
    if (glContext) {
        ZWindowGLModules::freeAll();
    }
}

void ZWindowGL::setAspectCorrection(bool on)
{
    aspectCorrection = on;
}

void ZWindowGL::setRequirements(int64_t minSize, int64_t, int64_t flags)
{
    minTextureSize = minSize;
    requirementFlags = flags;
}

bool ZWindowGL::createGameWindow(int64_t width, int64_t height, int64_t, bool windowed, const char* title, void*)
{
    // A second creation starts from scratch: the pictures give up their textures while the old
    // context still exists, so no stale texture name is deleted in the new one.
    if (glContext) {
        ZInput::release();
        ZWindowGLModules::freeAll();
    }
    destroyContexts();
    ZLog::write("OpenGL: creating %dx%d game window (%s mode)", (int)width, (int)height,
                windowed ? "windowed" : "fullscreen");
    if (!startVideo())
        return false;

    resetWindowGeometry(width, height, windowed);
    readDesktopMode();
    // Read before the window exists: it seeds the captured mouse position once input starts.
    int mouseX = 0, mouseY = 0;
    SDL_GetGlobalMouseState(&mouseX, &mouseY);
    chooseDrawableSize(width, height);

    if (!openNativeWindow(width, height, title)) {
        destroyContexts();
        return false;
    }
    if (!createContext()) {
        destroyContexts();
        return false;
    }
    clearFirstFrames();
    ZLog::write("OpenGL: game window successfully created, actual size is %dx%d", (int)actualWidth,
                (int)actualHeight);
    probeCurrentContext();
    startDrawingAndInput(mouseX, mouseY);

    if (!checkRequirements()) {
        // Free what the requirement checks and the input module made while the context exists.
        releaseDrawingModules();
        destroyContexts();
        return false;
    }
    applySwapInterval();
    resetFrameTiming();
    ZGLRecord::setEnabled(frameKeeping);
    processEvents();
    return true;
}

// Starts SDL's video system unless someone else already did, and refuses a driver that shows
// nothing. The system is shut again only when this window started it.
bool ZWindowGL::startVideo()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Before SDL's video starts: it keeps the handlers it finds and puts them back when
        // it ends, so a failure during its own teardown still lands here.
        ZDisplayErrors::install(nullptr, 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            ZLog::write("OpenGL: couldn't start the video system (%s), ERROR", SDL_GetError());
            return false;
        }
        sdlVideoStarted = true;
    }
    if (!hasDisplay()) {
        if (sdlVideoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            sdlVideoStarted = false;
        }
        return false;
    }
    return true;
}

// A new window starts unscaled, without bars, and with no mouse or full-screen state left
// over from an earlier one.
void ZWindowGL::resetWindowGeometry(int64_t width, int64_t height, bool windowed)
{
    gameWidth = width;
    gameHeight = height;
    actualWidth = (int64_t)((float)width * scaleFactor);
    actualHeight = (int64_t)((float)height * scaleFactor);
    barsActive = false;
    viewOffsetX = viewOffsetY = 0;
    fullScreen = !windowed;
    mouseCaptured = reenterFullScreen = skipInactiveWait = false;
}

// Settles the drawable size: full screen switches the display mode first, and a refused
// switch falls back to a plain window of the game's size.
void ZWindowGL::chooseDrawableSize(int64_t width, int64_t height)
{
    int64_t w = width, h = height;
    computeAspectCorrection(desktopWidth, desktopHeight, &w, &h);
    if (fullScreen) {
        if (switchDisplayMode(w, h, desktopDepth)) {
            drawableWidth = w;
            drawableHeight = h;
        } else {
            ZLog::write("OpenGL: failed to switch to fullscreen, continuing in windowed mode");
            barsActive = fullScreen = false;
            actualWidth = (int64_t)((float)width * scaleFactor);
            actualHeight = (int64_t)((float)height * scaleFactor);
            viewOffsetX = viewOffsetY = 0;
            w = width;
            h = height;
        }
    }
    if (!fullScreen) {
        drawableWidth = w;
        drawableHeight = h;
    }
}

// Makes the SDL window with the GL visual the context needs; false after one log line. A
// window that cannot go full screen stays a window of the game's size.
bool ZWindowGL::openNativeWindow(int64_t width, int64_t height, const char* title)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBuffer ? 16 : 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, desktopDepth == 16 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, desktopDepth == 16 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, desktopDepth == 16 ? 5 : 8);
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    int x = (int)((desktopWidth - width) / 2), y = (int)((desktopHeight - height) / 2);
    if (fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN;
        x = y = 0;
    }
    nativeWindow = SDL_CreateWindow(title ? title : "", x, y, (int)drawableWidth, (int)drawableHeight, flags);
    if (!nativeWindow) {
        // SDL picks the GL visual (the pixel format) when it makes the window.
        ZLog::write("OpenGL: couldn't find suitable pixel format for %d bpp doublebuffer, %s, %s, ERROR",
                    (int)desktopDepth, depthBuffer ? "depth buffer" : "no depth buffer",
                    fullScreen ? "fullscreen" : "windowed");
        return false;
    }
    nativeWindowId = SDL_GetWindowID(nativeWindow);
    watchDisplay();
    SDL_RaiseWindow(nativeWindow);
    trackingTag = Z_NATIVE_TRACKING_TAG;
    mouseOutside = false;
    windowFocused = true;
    if (fullScreen && !applyFullScreenMode()) {
        ZLog::write("OpenGL: failed to switch to fullscreen, continuing in windowed mode");
        leaveFailedFullScreen();
        drawableWidth = width;
        drawableHeight = height;
        SDL_SetWindowSize(nativeWindow, (int)width, (int)height);
    }
    return true;
}

// X failures on the window's connection quit or end the program in order instead of Xlib's
// exit(); installed over the handler SDL's video put in, and told the window's X id.
void ZWindowGL::watchDisplay()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(nativeWindow, &info) && info.subsystem == SDL_SYSWM_X11)
        ZDisplayErrors::install(info.info.x11.display, (unsigned long)info.info.x11.window);
}

// The fixed GL state, and both buffers of the double buffer cleared to black, so the first
// frames never show what the driver left in them.
void ZWindowGL::clearFirstFrames()
{
    initFixedGLState();
    for (int i = 0; i < 2; ++i) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        flipBackBuffer(false);
    }
}

// Feeds the current context's own strings and texture limit to the capability probe.
void ZWindowGL::probeCurrentContext()
{
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    probeCapabilities((const char*)glGetString(GL_VERSION), (const char*)glGetString(GL_VENDOR),
                      (const char*)glGetString(GL_RENDERER), (const char*)glGetString(GL_EXTENSIONS), maxTexture);
}

// The drawing modules and the input module start on the finished window. (mouseX, mouseY) is
// the mouse on the desktop, read before the window was made.
void ZWindowGL::startDrawingAndInput(int mouseX, int mouseY)
{
    viewWidth = gameWidth;
    viewHeight = gameHeight;
    renderingToTarget = false;
    updateFrameTarget();
    setupDrawingModules();
    // The mouse position in the window's base coordinates (y up) seeds the captured position.
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(nativeWindow, &wx, &wy);
    initInput(mouseX - wx, drawableHeight - (mouseY - wy));
}

void ZWindowGL::initInput(int64_t capturedX, int64_t capturedY)
{
    ZInput::init(this, fullScreen ? nullptr : nativeWindow, viewOffsetX, viewOffsetY, mouseCaptured, capturedX,
                 capturedY, actualHeight > 0 ? (float)gameHeight / (float)actualHeight : 1.0f);
    ZMiscTools::setWindow(this);
}

void ZWindowGL::setupDrawingModules()
{
    ZWindowGLModules::setupWindow(this);
}

// Without a display SDL falls back to a driver that shows nothing, and the game would run
// unseen until killed. Such a driver is used only when the user asked for it by name.
bool ZWindowGL::hasDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && chosen[0])
        return true;
    if (driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)
        return true;
    ZLog::write("OpenGL: there is no display (the video driver \"%s\" shows nothing; set SDL_VIDEODRIVER to "
                "use it anyway), ERROR",
                driver ? driver : "");
    return false;
}

bool ZWindowGL::createContext()
{
    const char* mode = fullScreen ? "fullscreen" : "windowed";
    glContext = SDL_GL_CreateContext(nativeWindow);
    if (!glContext || SDL_GL_MakeCurrent(nativeWindow, (SDL_GLContext)glContext) != 0) {
        ZLog::write("OpenGL: couldn't create context for %d bpp doublebuffer, %s, ERROR", (int)desktopDepth, mode);
        return false;
    }
    ZLibraryPin::pinLoadedLibraries();
    // The design keeps a windowed and a full-screen context; on SDL one context serves both
    // window states, so it is announced as both, in the designed order.
    for (const char* kind : {"windowed", "fullscreen"}) {
        ZLog::write("OpenGL: %s doublebuffer context created", kind);
        if (depthBuffer) {
            int bits = -1;
            if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &bits) != 0)
                bits = -1;
            ZLog::write("OpenGL: %d depth buffer bits", bits);
        }
    }
    currentTarget = nullptr;
    return true;
}

void ZWindowGL::initFixedGLState()
{
    glShadeModel(GL_SMOOTH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, (double)gameWidth, 0, (double)gameHeight, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    setViewportToGameArea();
}

void ZWindowGL::setViewportToGameArea()
{
    if (frameTarget.framebuffer)
        glViewport(0, 0, (GLsizei)gameWidth, (GLsizei)gameHeight);
    else
        glViewport((GLint)viewOffsetX, (GLint)viewOffsetY, (GLsizei)actualWidth, (GLsizei)actualHeight);
}

void ZWindowGL::probeCapabilities(const char* version, const char* vendor, const char* renderer,
                                  const char* extensions, int32_t glMaxTextureSize)
{
    double v = version ? std::atof(version) : 1.0;
    if (v <= 0)
        v = 1.0;
    ZLog::write("OpenGL: system supports version %g", v);
    std::strncpy(adapterName, renderer ? renderer : "", sizeof adapterName - 1);
    adapterName[sizeof adapterName - 1] = 0;
    ZLog::write("OpenGL: display adapter is '%s' '%s'", vendor ? vendor : "", adapterName);
    maxTextureSize = glMaxTextureSize > 0 ? glMaxTextureSize : 1024;
    ZLog::write("OpenGL: display adapter supports %dx%d textures", (int)maxTextureSize, (int)maxTextureSize);
    ZLog::write("OpenGL: %d MB of VRAM detected", (int)((getVideoMemory() + 1023) / 1024));

    hasRectangleTextures = hasMultitexture = hasVertexBuffers = hasShaders = hasFragmentPrograms = false;
    clampToEdgeMode = 0;
    if (extensions) {
        hasRectangleTextures =
            contains(extensions, "GL_NV_texture_rectangle") || contains(extensions, "GL_EXT_texture_rectangle");
        hasMultitexture = contains(extensions, "GL_ARB_multitexture");
        if (v >= 1.2 || contains(extensions, "GL_EXT_texture_edge_clamp"))
            clampToEdgeMode = 2;
        else if (contains(extensions, "GL_SGIS_texture_edge_clamp"))
            clampToEdgeMode = 1;
        hasVertexBuffers = contains(extensions, "GL_ARB_vertex_buffer_object");
        hasShaders =
            contains(extensions, "GL_ARB_shading_language_100") && contains(extensions, "GL_ARB_shader_objects");
        hasFramebufferObjects = v >= 3.0 || contains(extensions, "GL_ARB_framebuffer_object");
        // Pixel shaders are ARB fragment programs: their calls need that extension itself.
        hasFragmentPrograms = contains(extensions, "GL_ARB_fragment_program");
    }
    ZLog::write("OpenGL: non-square textures are %s", supported(hasRectangleTextures));
    ZLog::write("OpenGL: multitexturing is %s", supported(hasMultitexture));
    ZLog::write("OpenGL: clamp to edge is %s", supported(clampToEdgeMode != 0));
    ZLog::write("OpenGL: VBOs are %s", supported(hasVertexBuffers));
    ZLog::write("OpenGL: pixel shaders are %s", supported(hasShaders));
    if (!(hasRectangleTextures && hasMultitexture && clampToEdgeMode != 0 && hasShaders))
        ZLog::write("OpenGL: gl extensions: %s", extensions ? extensions : "");
    if (hasShaders && hasFragmentPrograms && glContext)
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
}

bool ZWindowGL::checkRequirements()
{
    if (maxTextureSize > 0 && maxTextureSize < minTextureSize) {
        ZLog::write("OpenGL: minimum requirement of %dx%d textures not met, ERROR", (int)minTextureSize,
                    (int)minTextureSize);
        return false;
    }
    if (requirementFlags & 1) {
        bool ok = false;
        if (ZGraphic* probe = ZFactory::createGraphic()) {
            ok = probe->makeRenderTarget(256, 256, true, false);
            delete probe;
        } else {
            ZRenderTargetGL target;
            ok = createRenderTarget(256, 256, true, false, GL_TEXTURE_2D, GL_RGBA8, &target);
            releaseRenderTargetContext(&target);
            releaseRenderTargetBuffer(&target);
        }
        if (!ok) {
            ZLog::write("OpenGL: render target test failed");
            ZLog::write("OpenGL: minimum requirement of render targets support not met, ERROR");
            return false;
        }
    }
    return true;
}

void ZWindowGL::applySwapInterval()
{
    if (glContext)
        SDL_GL_SetSwapInterval(timing.maxFrameRate < 0 ? 0 : 1);
}

void ZWindowGL::destroyContexts()
{
    // Safe to call any number of times: every handle is cleared as it goes.
    if (glContext)
        ZGLRecord::setEnabled(false);
    ZGLRecord::reset();
    releaseFrameTarget();
    if (glContext) {
        SDL_GL_MakeCurrent(nativeWindow, nullptr);
        SDL_GL_DeleteContext((SDL_GLContext)glContext);
        glContext = nullptr;
    }
    currentTarget = nullptr;
    if (fullScreen)
        restoreDisplay();
    if (nativeWindow) {
        SDL_DestroyWindow(nativeWindow);
        nativeWindow = nullptr;
        nativeWindowId = 0;
        ZLog::write("OpenGL: cleaned up");
        ZMiscTools::setWindow(nullptr);
    }
    trackingTag = -1;
    desktopModeSaved = false;
}

bool ZWindowGL::createRenderTarget(int64_t width, int64_t height, bool alpha, bool depth, uint32_t textureTarget,
                                   int32_t internalFormat, ZRenderTargetGL* out)
{
    *out = ZRenderTargetGL();
    if (!glContext || !hasFramebufferObjects || width <= 0 || height <= 0 || width > maxTextureSize ||
        height > maxTextureSize) {
        ZLog::write("OpenGL: couldn't find suitable pixel format for render target, %d bpp, %s, ERROR",
                    (int)desktopDepth, depth ? "depth buffer" : "no depth buffer");
        return false;
    }
    GLint previousTexture = 0, previousFramebuffer = 0;
    GLenum binding = textureTarget == GL_TEXTURE_RECTANGLE_ARB ? GL_TEXTURE_BINDING_RECTANGLE_ARB
                                                               : GL_TEXTURE_BINDING_2D;
    glGetIntegerv(binding, &previousTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);

    out->textureTarget = textureTarget;
    out->width = width;
    out->height = height;
    glGenTextures(1, &out->colourTexture);
    glBindTexture(textureTarget, out->colourTexture);
    glTexParameteri(textureTarget, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(textureTarget, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(textureTarget, 0, internalFormat ? internalFormat : (alpha ? GL_RGBA8 : GL_RGB8), (GLsizei)width,
                 (GLsizei)height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &out->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, out->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, textureTarget, out->colourTexture, 0);
    if (depth) {
        glGenRenderbuffers(1, &out->depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, out->depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, (GLsizei)width, (GLsizei)height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, out->depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)previousFramebuffer);
    glBindTexture(textureTarget, (GLuint)previousTexture);
    if (!complete) {
        ZLog::write("OpenGL: couldn't create pbuffer for render target, %d bpp, ERROR", (int)desktopDepth);
        releaseRenderTargetContext(out);
        releaseRenderTargetBuffer(out);
        return false;
    }
    return true;
}

void ZWindowGL::releaseRenderTargetContext(ZRenderTargetGL* target)
{
    if (!target || !target->framebuffer)
        return;
    if (currentTarget == target)
        makeContextCurrent(nullptr);
    if (glContext)
        glDeleteFramebuffers(1, &target->framebuffer);
    target->framebuffer = 0;
}

void ZWindowGL::releaseRenderTargetBuffer(ZRenderTargetGL* target)
{
    if (!target)
        return;
    if (glContext) {
        if (target->colourTexture)
            glDeleteTextures(1, &target->colourTexture);
        if (target->depthBuffer)
            glDeleteRenderbuffers(1, &target->depthBuffer);
    }
    target->colourTexture = target->depthBuffer = 0;
}

void ZWindowGL::makeContextCurrent(const ZRenderTargetGL* target)
{
    if (!glContext)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer : frameTarget.framebuffer);
    currentTarget = target;
}

void ZWindowGL::bindRenderTargetTexture(const ZRenderTargetGL* target)
{
    if (glContext && target)
        glBindTexture(target->textureTarget, target->colourTexture);
}

void ZWindowGL::setScaleFactor(float factor)
{
    scaleFactor = factor;
}

float ZWindowGL::getScaleFactor()
{
    return scaleFactor;
}

void ZWindowGL::setTitle(const char* utf8)
{
    if (nativeWindow)
        SDL_SetWindowTitle(nativeWindow, utf8 ? utf8 : "");
}

void ZWindowGL::setFadeLevel(float level)
{
    if (level != fadeLevel)
        eventSinceShown = true;
    fadeLevel = level;
}

bool ZWindowGL::isQuitRequested()
{
    return quitRequested;
}

void ZWindowGL::setQuit(bool quit)
{
    quitRequested = quit;
}

void ZWindowGL::requestQuit()
{
    setQuit(true);
}

void ZWindowGL::setQuitRequested()
{
    quitRequested = true;
}

bool ZWindowGL::isMainWindow()
{
    return nativeWindow && windowFocused;
}

bool ZWindowGL::hasFocus()
{
    return isMainWindow();
}

void* ZWindowGL::getNativeWindow()
{
    return nativeWindow;
}

void ZWindowGL::minimise()
{
    if (nativeWindow)
        SDL_MinimizeWindow(nativeWindow);
}

void ZWindowGL::restore()
{
    if (nativeWindow && (SDL_GetWindowFlags(nativeWindow) & SDL_WINDOW_MINIMIZED))
        SDL_RestoreWindow(nativeWindow);
}

void ZWindowGL::getAdapterName(char* buffer, int64_t size)
{
    if (!buffer || size <= 0)
        return;
    std::strncpy(buffer, adapterName, (size_t)size);
    buffer[size - 1] = 0;
}

bool ZWindowGL::getMaxTextureSize(int64_t* width, int64_t* height)
{
    if (width)
        *width = maxTextureSize;
    if (height)
        *height = maxTextureSize;
    return true;
}

void ZWindowGL::setMaxFrameRate(int64_t framesPerSecond)
{
    timing.maxFrameRate = framesPerSecond;
    applySwapInterval();
}

void ZWindowGL::setFixedStep(bool enable, int32_t stepMs, int32_t maxUpdates)
{
    fixedStep = enable;
    stepTime = stepMs;
    maxStepsPerFrame = maxUpdates;
}

void ZWindowGL::resetFrameTiming()
{
    timing.reset();
}

double ZWindowGL::getAverageFrameTime()
{
    return timing.getAverage();
}

void ZWindowGL::setEventCallback(ZEventCallback callback)
{
    eventCallback = callback;
}

void ZWindowGL::setNativeEventHook(ZNativeEventHook hook)
{
    nativeEventHook = hook;
}

void ZWindowGL::setSoftwareCursor(bool on)
{
    softwareCursor = on;
}

bool ZWindowGL::isMouseInside()
{
    if (quitRequested)
        return false;
    return fullScreen || !mouseOutside;
}

void ZWindowGL::setTouchEmulation(bool on)
{
    touchEmulation = on;
    ZInput::setTouchEmulation(on);
}
