// ZWindow: the engine's one game window. The main loop, the game and the drawing modules
// reach the screen, the event pump, the frame flip and the frame timing only through this
// interface; the one implementation (ZWindowGL, an SDL window with an OpenGL context) lives in
// the platform layer and is made by ZFactory::createWindow. No platform type appears here:
// the native window and native events travel as opaque pointers.
#pragma once

#include <cstdint>

#include "ZEvent.h"
#include "ZObjectBase.h"

class ZPixelShader;

// One display mode as enumerateDisplayModes reports it.
struct ZDisplayMode {
    int64_t width;
    int64_t height;
    int64_t bitsPerPixel; // 16 or 32
    int64_t refreshRate;  // Hz
};

// A light for the fixed-function 3-D state. kind 1 is directional, anything else a point light.
struct ZLight {
    int32_t kind;
    float diffuse[4];
    float position[3];
    float direction[3];
    float constantAttenuation;
    float linearAttenuation;
    float quadraticAttenuation;
};

typedef bool (*ZDisplayModeCallback)(ZDisplayMode* mode);
// Sees every native event before translation; the result is not used.
typedef void (*ZNativeEventHook)(const void* nativeEvent);

enum { Z_RENDERER_OPENGL = 1 };
// Matrix kinds of ZWindow::setMatrix.
enum { Z_MATRIX_PROJECTION = 0, Z_MATRIX_VIEW = 1, Z_MATRIX_MODEL = 2 };

class ZWindow : public ZObjectBase {
public:
    ~ZWindow() override {}

    // Aspect correction for full-screen windows made afterwards.
    virtual void setAspectCorrection(bool on) = 0;
    // Start-up requirements checked by createGameWindow: minimum texture side; flags bit 0
    // demands a 256 x 256 render target.
    virtual void setRequirements(int64_t minTextureSize, int64_t unused, int64_t flags) = 0;
    virtual int64_t getDesktopWidth() = 0;
    virtual int64_t getDesktopHeight() = 0;
    virtual int64_t getRefreshRate() = 0;
    // A titled window with this content size fits the desktop.
    virtual bool fitsDesktop(int64_t width, int64_t height) = 0;
    // Creates the window, its context and GL state; false after one or two log lines, with
    // everything made so far released. A second call starts from scratch.
    virtual bool createGameWindow(int64_t width, int64_t height, int64_t depth, bool windowed, const char* title,
                                  void* unused) = 0;
    // Drawing pixels per game pixel.
    virtual void setScaleFactor(float) {}
    virtual float getScaleFactor() { return 1.0f; }
    // Switches between full screen and a window. false when the switch to full screen was
    // refused: the window then stays windowed (and the failure is logged).
    virtual bool setFullScreen(bool on) = 0;
    virtual void setTitle(const char* utf8) = 0;
    virtual void platformNoOp() = 0;
    // Brightness of the next flips, 1.0 full.
    virtual void setFadeLevel(float level) = 0;
    virtual void platformFlag(bool flag) = 0;
    virtual bool isQuitRequested() = 0;
    virtual void setQuit(bool quit) = 0;
    virtual void requestQuit() = 0;
    virtual bool hasFocus() = 0;
    virtual void* getNativeWindow() = 0;
    virtual bool isAccelerated() = 0;
    // The current full-screen view has bars left and right.
    virtual bool isAspectCorrected() = 0;
    virtual void minimise() = 0;
    virtual void restore() = 0;
    virtual int64_t getGameWidth() = 0;
    virtual int64_t getGameHeight() = 0;
    // Pixels of the drawn game area.
    virtual int64_t getActualWidth() = 0;
    virtual int64_t getActualHeight() = 0;
    virtual int64_t getDepth() = 0;
    // Video memory in KB, 0 when unknown.
    virtual int64_t getVideoMemory() = 0;
    virtual int64_t platformQuery() = 0;
    // Copies the adapter name; the buffer is always terminated.
    virtual void getAdapterName(char* buffer, int64_t size) = 0;
    virtual bool getMaxTextureSize(int64_t* width, int64_t* height) = 0;
    virtual bool supportsNonSquareTextures() = 0;
    virtual void platformNoOp2() = 0;
    // Frame-rate limit (0 none); negative also turns off waiting for the vertical blank.
    virtual void setMaxFrameRate(int64_t framesPerSecond) = 0;
    virtual void setFixedStep(bool enable, int32_t stepMs, int32_t maxUpdatesPerFrame) = 0;
    virtual bool isFixedStep() = 0;
    virtual int32_t getStepTime() = 0;
    virtual int32_t getMaxStepsPerFrame() = 0;
    virtual void resetFrameTiming() = 0;
    // Mean of the recent frame times in ms (1000 / 60 before any).
    virtual double getAverageFrameTime() = 0;
    virtual void setClearColour(float r, float g, float b, float a) = 0;
    // 2-D projection of the game screen with a camera: offset, rotation about the centre, zoom.
    virtual void setWorldView(bool clear, float dx, float dy, float angle, float zoom) = 0;
    virtual void resetWorldView() = 0;
    virtual void setWorldMatrix(const float* matrix16) = 0;
    // Scissor rectangle in game coordinates.
    virtual void setClipRect(bool enable, float x1, float y1, float x2, float y2) = 0;
    virtual void begin3D(bool clearDepth, bool writeDepth, int32_t cullMode) = 0;
    virtual void setMatrix(int64_t kind, const float* matrix16) = 0;
    virtual void setAmbientLight(float r, float g, float b, float a) = 0;
    virtual void setLight(int32_t index, const ZLight* light) = 0;
    virtual void setMaterial(float r, float g, float b, float a) = 0;
    virtual void end3D() = 0;
    // Takes and dispatches every pending native event without waiting.
    virtual void processEvents() = 0;
    // Finishes and shows the frame; waitWhileInactive holds the program while the window is
    // in the background.
    virtual void flipBackBuffer(bool waitWhileInactive) = 0;
    // Whether a flip may keep the frame on screen: a frame whose recorded drawing equals the
    // shown one's is then not drawn again (no rasterising, no swap). On unless the environment
    // has FINBOLT_KEEP_FRAMES=0. A window event since the last swap (exposure, resize, full
    // screen) always draws.
    virtual void setFrameKeeping(bool on) = 0;
    // Whether the last flip kept the shown frame.
    virtual bool wasFrameKept() = 0;
    virtual void setNativeEventHook(ZNativeEventHook hook) = 0;
    virtual void setEventCallback(ZEventCallback callback) = 0;
    virtual void setSoftwareCursor(bool on) = 0;
    virtual bool isMouseInside() = 0;
    // Writes the game area of the frame to a picture file (format: 0 BMP, 1 JPEG, 2 TGA,
    // 3 PNG); width or height 0 keep the game size. false when encoding or writing failed.
    virtual bool saveBackBuffer(const char* path, int64_t format, int64_t width, int64_t height) = 0;
    virtual void setPixelShader(ZPixelShader* shader) = 0;
    virtual void setPixelShaderParameter(int index, float a, float b, float c, float d) = 0;
    virtual void enumerateDisplayModes(ZDisplayModeCallback callback) = 0;
    virtual bool getTouchEmulation() = 0;
    virtual void setTouchEmulation(bool on) = 0;
    // Leaves full screen until the next flip.
    virtual void suspendFullScreen() = 0;
    virtual float platformFactor() = 0;
};
