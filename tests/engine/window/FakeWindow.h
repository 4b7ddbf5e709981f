// A window without a display for tests of the loop and the input module: it counts the
// loop's calls, answers a fixed geometry and can request quitting after a number of flips.
#pragma once

#include <vector>

#include "ZWindow.h"

// Stands in for a real window with no display: most overrides do nothing or return a constant, so
// the code under test sees a 32-bit, 800x600 window with focus, acceleration and a 60 Hz refresh.
// The public fields are set directly by a test before it runs and read back after. processEvents
// and flipBackBuffer count their calls, append 'E' or 'F' to an optional shared trace and, for the
// event pump, run an optional hook. The quit flag can be raised by requestQuit, by setQuit or by
// flipBackBuffer once quitAfterFlips is reached, and isQuitRequested reports it.
class FakeWindow : public ZWindow {
public:
    // Game and actual sizes are kept apart so a test can give them different values; the getters
    // return them unchanged.
    int64_t gameW = 800, gameH = 600, actualW = 800, actualH = 600;
    bool quit = false;
    bool fixed = false;
    // Written by setFixedStep and returned as they are by getStepTime and getMaxStepsPerFrame.
    int32_t step = 10, maxSteps = 3;
    int events = 0, flips = 0;
    // A negative value means flips never request quitting.
    int quitAfterFlips = -1;
    // Not owned; the vector must outlive any pump or flip while it is set.
    std::vector<char>* trace = nullptr; // 'E' events, 'F' flip
    void (*onEvents)() = nullptr;       // runs at every event pump (a test moves its clock here)

    void setAspectCorrection(bool) override {}
    void setRequirements(int64_t, int64_t, int64_t) override {}
    int64_t getDesktopWidth() override { return 1280; }
    int64_t getDesktopHeight() override { return 1024; }
    int64_t getRefreshRate() override { return 60; }
    bool fitsDesktop(int64_t, int64_t) override { return true; }
    bool createGameWindow(int64_t, int64_t, int64_t, bool, const char*, void*) override { return true; }
    bool setFullScreen(bool) override { return true; }
    void setTitle(const char*) override {}
    void platformNoOp() override {}
    void setFadeLevel(float) override {}
    void platformFlag(bool) override {}
    bool isQuitRequested() override { return quit; }
    void setQuit(bool q) override { quit = q; }
    void requestQuit() override { quit = true; }
    bool hasFocus() override { return true; }
    void* getNativeWindow() override { return nullptr; }
    bool isAccelerated() override { return true; }
    bool isAspectCorrected() override { return false; }
    void minimise() override {}
    void restore() override {}
    int64_t getGameWidth() override { return gameW; }
    int64_t getGameHeight() override { return gameH; }
    int64_t getActualWidth() override { return actualW; }
    int64_t getActualHeight() override { return actualH; }
    int64_t getDepth() override { return 32; }
    int64_t getVideoMemory() override { return 0; }
    int64_t platformQuery() override { return -1; }
    void getAdapterName(char* b, int64_t n) override
    {
        // Writes an empty string only when the buffer has room for the terminator; with n of zero
        // or less, b is never touched.
        if (n > 0)
            b[0] = 0;
    }
    bool getMaxTextureSize(int64_t* w, int64_t* h) override
    {
        *w = *h = 4096;
        return true;
    }
    bool supportsNonSquareTextures() override { return true; }
    void platformNoOp2() override {}
    void setMaxFrameRate(int64_t) override {}
    void setFixedStep(bool e, int32_t s, int32_t m) override
    {
        fixed = e;
        step = s;
        maxSteps = m;
    }
    bool isFixedStep() override { return fixed; }
    int32_t getStepTime() override { return step; }
    int32_t getMaxStepsPerFrame() override { return maxSteps; }
    void resetFrameTiming() override {}
    // A constant, the length of one frame at 60 Hz, whatever the calls have been.
    double getAverageFrameTime() override { return 1000.0 / 60.0; }
    void setClearColour(float, float, float, float) override {}
    void setWorldView(bool, float, float, float, float) override {}
    void resetWorldView() override {}
    void setWorldMatrix(const float*) override {}
    void setClipRect(bool, float, float, float, float) override {}
    void begin3D(bool, bool, int32_t) override {}
    void setMatrix(int64_t, const float*) override {}
    void setAmbientLight(float, float, float, float) override {}
    void setLight(int32_t, const ZLight*) override {}
    void setMaterial(float, float, float, float) override {}
    void end3D() override {}
    void processEvents() override
    {
        // The count is raised before the hook runs, so the hook sees it already including this
        // pump.
        ++events;
        if (trace)
            trace->push_back('E');
        if (onEvents)
            onEvents();
    }
    void setFrameKeeping(bool) override {}
    bool wasFrameKept() override { return false; }
    void flipBackBuffer(bool) override
    {
        ++flips;
        if (trace)
            trace->push_back('F');
        // The flip that reaches the count sets quit: with quitAfterFlips 3, flips 1 and 2 leave
        // quit as it is and flip 3 sets it. A value of 0 sets quit on the first flip.
        if (quitAfterFlips >= 0 && flips >= quitAfterFlips)
            quit = true;
    }
    void setNativeEventHook(ZNativeEventHook) override {}
    void setEventCallback(ZEventCallback) override {}
    void setSoftwareCursor(bool) override {}
    bool isMouseInside() override { return true; }
    bool saveBackBuffer(const char*, int64_t, int64_t, int64_t) override { return false; }
    void setPixelShader(ZPixelShader*) override {}
    void setPixelShaderParameter(int, float, float, float, float) override {}
    void enumerateDisplayModes(ZDisplayModeCallback) override {}
    bool getTouchEmulation() override { return false; }
    void setTouchEmulation(bool) override {}
    void suspendFullScreen() override {}
    float platformFactor() override { return 1.0f; }
};
