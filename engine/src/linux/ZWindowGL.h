// ZWindowGL: the game window on SDL2 with one Mesa OpenGL compatibility context. Full screen
// is the same window switched into an SDL display mode (or a desktop-sized window), so the
// one context and every GL object survive the switch. Render targets are framebuffer objects.
// Platform layer only: the game sees the ZWindow interface.
#pragma once

#include <cstdint>

#include "ZFrameTiming.h"
#include "ZNativeEvent.h"
#include "ZWindow.h"

struct SDL_Window;

// One off-screen render target: a framebuffer object with a colour texture and an optional
// depth buffer, all in the window's context.
struct ZRenderTargetGL {
    uint32_t framebuffer = 0;
    uint32_t colourTexture = 0;
    uint32_t depthBuffer = 0;
    uint32_t textureTarget = 0;
    int64_t width = 0, height = 0;
};

class ZWindowGL : public ZWindow {
public:
    explicit ZWindowGL(bool depthBuffer);
    ~ZWindowGL() override;

    // --- ZWindow ---
    void setAspectCorrection(bool on) override;
    void setRequirements(int64_t minTextureSize, int64_t unused, int64_t flags) override;
    int64_t getDesktopWidth() override;
    int64_t getDesktopHeight() override;
    int64_t getRefreshRate() override;
    bool fitsDesktop(int64_t width, int64_t height) override;
    bool createGameWindow(int64_t width, int64_t height, int64_t depth, bool windowed, const char* title,
                          void* unused) override;
    void setScaleFactor(float factor) override;
    float getScaleFactor() override;
    bool setFullScreen(bool on) override;
    void setTitle(const char* utf8) override;
    void platformNoOp() override {}
    void setFadeLevel(float level) override;
    void platformFlag(bool) override {}
    bool isQuitRequested() override;
    void setQuit(bool quit) override;
    void requestQuit() override;
    bool hasFocus() override;
    void* getNativeWindow() override;
    bool isAccelerated() override { return true; }
    bool isAspectCorrected() override;
    void minimise() override;
    void restore() override;
    int64_t getGameWidth() override { return gameWidth; }
    int64_t getGameHeight() override { return gameHeight; }
    int64_t getActualWidth() override { return actualWidth; }
    int64_t getActualHeight() override { return actualHeight; }
    int64_t getDepth() override { return desktopDepth; }
    int64_t getVideoMemory() override;
    int64_t platformQuery() override { return -1; }
    void getAdapterName(char* buffer, int64_t size) override;
    bool getMaxTextureSize(int64_t* width, int64_t* height) override;
    bool supportsNonSquareTextures() override { return hasRectangleTextures; }
    void platformNoOp2() override {}
    void setMaxFrameRate(int64_t framesPerSecond) override;
    void setFixedStep(bool enable, int32_t stepMs, int32_t maxUpdatesPerFrame) override;
    bool isFixedStep() override { return fixedStep; }
    int32_t getStepTime() override { return stepTime; }
    int32_t getMaxStepsPerFrame() override { return maxStepsPerFrame; }
    void resetFrameTiming() override;
    double getAverageFrameTime() override;
    void setClearColour(float r, float g, float b, float a) override;
    void setWorldView(bool clear, float dx, float dy, float angle, float zoom) override;
    void resetWorldView() override;
    void setWorldMatrix(const float* matrix16) override;
    void setClipRect(bool enable, float x1, float y1, float x2, float y2) override;
    void begin3D(bool clearDepth, bool writeDepth, int32_t cullMode) override;
    void setMatrix(int64_t kind, const float* matrix16) override;
    void setAmbientLight(float r, float g, float b, float a) override;
    void setLight(int32_t index, const ZLight* light) override;
    void setMaterial(float r, float g, float b, float a) override;
    void end3D() override;
    void processEvents() override;
    void flipBackBuffer(bool waitWhileInactive) override;
    void setFrameKeeping(bool on) override;
    bool wasFrameKept() override { return frameKept; }
    void setNativeEventHook(ZNativeEventHook hook) override;
    void setEventCallback(ZEventCallback callback) override;
    void setSoftwareCursor(bool on) override;
    bool isMouseInside() override;
    bool saveBackBuffer(const char* path, int64_t format, int64_t width, int64_t height) override;
    void setPixelShader(ZPixelShader* shader) override;
    void setPixelShaderParameter(int index, float a, float b, float c, float d) override;
    void enumerateDisplayModes(ZDisplayModeCallback callback) override;
    bool getTouchEmulation() override { return touchEmulation; }
    void setTouchEmulation(bool on) override;
    void suspendFullScreen() override;
    float platformFactor() override { return 1.0f; }

    // --- services for the drawing modules ---
    // An off-screen target of the given size in the window's context; false after one log line.
    bool createRenderTarget(int64_t width, int64_t height, bool alpha, bool depth, uint32_t textureTarget,
                            int32_t internalFormat, ZRenderTargetGL* out);
    void releaseRenderTargetContext(ZRenderTargetGL* target); // the framebuffer object
    void releaseRenderTargetBuffer(ZRenderTargetGL* target);  // its texture and depth buffer
    // Directs drawing into the target, or back into the window with null.
    void makeContextCurrent(const ZRenderTargetGL* target);
    // Binds the target's colour texture to its texture target in the active texture unit.
    void bindRenderTargetTexture(const ZRenderTargetGL* target);
    const ZRenderTargetGL* getCurrentContext() const { return currentTarget; }
    ZPixelShader* getPixelShader() const { return currentPixelShader; }
    // The window's part of a picture's render-target pass: the view becomes the target's
    // texture (cleared to transparent black when asked), and back to the game area.
    void beginTargetView(int64_t textureWidth, int64_t textureHeight, bool clear);
    void endTargetView();
    bool hasContext() const { return glContext != nullptr; }
    // The framebuffer the game draws its frame into: the window's own (0), or, while the game
    // is scaled to a full screen, a target of the game's size shown scaled at the flip.
    uint32_t getGameFramebuffer() const { return frameTarget.framebuffer; }

    // --- hooks of the platform shell ---
    void setQuitRequested();
    void onMiniaturize();
    void onFocusChange(bool active);

    // Translates one native event into ZEvent records for the callback and input state.
    // Answers whether the desktop should also see it (Command shortcuts, unknown events).
    bool dispatchEvent(const ZNativeEvent& event);

    // Aspect rules (full screen): may enlarge (w, h) to the desktop and set the actual size,
    // offsets and bars.
    void computeAspectCorrection(int64_t desktopW, int64_t desktopH, int64_t* w, int64_t* h);

    // Capability fields, read by the drawing modules.
    char adapterName[256];
    int32_t maxTextureSize = 0;
    bool hasRectangleTextures = false;
    bool hasMultitexture = false;
    int64_t clampToEdgeMode = 0;
    bool hasVertexBuffers = false;
    bool hasShaders = false;
    bool hasFramebufferObjects = false;
    bool hasFragmentPrograms = false;

    // Geometry, read by the drawing modules and tests.
    float scaleFactor = 1.0f;
    int64_t gameWidth = 0, gameHeight = 0;
    int64_t actualWidth = 0, actualHeight = 0;
    int64_t viewOffsetX = 0, viewOffsetY = 0;
    int64_t viewWidth = 0, viewHeight = 0;
    bool pillarboxed = false;
    int64_t drawableWidth = 0, drawableHeight = 0;
    bool barsActive = false;
    bool fullScreen = false;
    bool renderingToTarget = false;
    bool aspectCorrection = false;

    // The capability probe on given GL strings (null allowed); fills the capability fields
    // and logs them. Exposed so that its rules can be checked without a driver.
    void probeCapabilities(const char* version, const char* vendor, const char* renderer, const char* extensions,
                           int32_t glMaxTextureSize);

private:
    // The steps of createGameWindow, in the order it takes them.
    bool startVideo();
    void resetWindowGeometry(int64_t width, int64_t height, bool windowed);
    void chooseDrawableSize(int64_t width, int64_t height);
    bool openNativeWindow(int64_t width, int64_t height, const char* title);
    void clearFirstFrames();
    void probeCurrentContext();
    void startDrawingAndInput(int mouseX, int mouseY);
    void readDesktopMode();
    bool switchDisplayMode(int64_t w, int64_t h, int64_t depth);
    void restoreDisplay();
    bool applyFullScreenMode();
    void leaveFailedFullScreen();
    void captureMouse();
    void centreWindow();
    bool createContext();
    // false (one log line) when the video driver shows nothing and the user did not pick it.
    void watchDisplay();
    bool hasDisplay();
    void destroyContexts();
    void releaseDrawingModules();
    void setupDrawingModules();
    void initFixedGLState();
    bool checkRequirements();
    void applySwapInterval();
    void setViewportToGameArea();
    // The bars' scissor while the game is drawn straight into a window with bars; none otherwise.
    void restoreGameScissor();
    // Makes or frees the scaled frame's target to suit the current geometry, and draws into it.
    void updateFrameTarget();
    void releaseFrameTarget();
    // The scaled frame's one trip to the window: bars cleared, the frame stretched between them.
    void presentFrameTarget();
    void drawFlipOverlays();
    void drawBlackRect(float x1, float y1, float x2, float y2, float alpha);
    void waitWhileInactive();
    // Holds the program while its window is hidden or minimised; true when it waited.
    bool waitWhileHidden();
    void releaseInputAfterFocusLoss();
    // The handlers dispatchEvent calls, one per kind of event.
    bool handleWindowStateEvent(const ZNativeEvent& e);
    void trackPointer(const ZNativeEvent& e);
    void handleMouseEntered(const ZNativeEvent& e);
    void handleMouseExited(const ZNativeEvent& e);
    bool handleKeyDown(const ZNativeEvent& e, ZEvent* r);
    bool handleKeyUp(const ZNativeEvent& e, ZEvent* r);
    void keyPath(const ZNativeEvent& e, ZEvent* r);
    void modifierPath(const ZNativeEvent& e, ZEvent* r);
    void deliver(ZEvent* r, const ZNativeEvent& e);
    bool pumpOne(bool wait);
    bool isMainWindow();
    void initInput(int64_t capturedX, int64_t capturedY);

    bool depthBuffer;
    int64_t minTextureSize = 512;
    int64_t requirementFlags = 0;
    bool desktopModeSaved = false;
    bool pendingModeValid = false;
    int64_t pendingModeIndex = -1; // the display mode chosen for full screen
    int64_t desktopWidth = 0, desktopHeight = 0;
    int64_t desktopDepth = 0;
    int64_t desktopRefresh = 60;
    SDL_Window* nativeWindow = nullptr;
    uint32_t nativeWindowId = 0;
    int64_t trackingTag = -1;
    void* glContext = nullptr; // one context serves the window and full screen
    const ZRenderTargetGL* currentTarget = nullptr;
    // Drawn at the game's size and scaled once at the flip, so that no sprite is filtered
    // across the edge of its cell into the neighbouring one.
    ZRenderTargetGL frameTarget;
    bool mouseCaptured = false;
    bool reenterFullScreen = false;
    bool skipInactiveWait = false;
    ZFrameTiming timing;
    bool quitRequested = false;
    bool focusLost = false;
    // A window event came since the last swap: it may have changed or uncovered the picture on
    // screen, so the next frame is drawn whatever its record.
    bool eventSinceShown = true;
    bool frameKeeping = true;
    bool frameKept = false;
    // The drawable and mode of the shown frame: a frame kept across a resize or a full-screen
    // switch would show the old picture at the wrong size, so none is kept after one.
    int64_t shownWidth = -1, shownHeight = -1;
    bool shownFullScreen = false;
    bool windowFocused = false;
    float fadeLevel = 1.0f;
    float clearColour[4] = {0, 0, 0, 1};
    bool clipRectActive = false;
    ZNativeEventHook nativeEventHook = nullptr;
    ZEventCallback eventCallback = nullptr;
    bool softwareCursor = false;
    bool mouseOutside = false;
    ZPixelShader* currentPixelShader = nullptr;
    bool touchEmulation = false;
    float projectionMatrix[16];
    float viewMatrix[16];
    bool fixedStep = false;
    int32_t stepTime = -1;
    int32_t maxStepsPerFrame = -1;
    bool sdlVideoStarted = false;
};
