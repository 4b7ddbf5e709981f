// Mouse, cursor and keyboard state of the engine. The window writes it from its events; the
// game reads it once per frame. Positions turn from window pixels (y up) into game units.
#include "ZInput.h"

#include <cmath>
#include <cstring>

#include "ZFactory.h"
#include "ZGraphic.h"
#include "ZInputCursor.h"
#include "ZInputPlatform.h"
#include "ZInputPresses.h"
#include "ZInputState.h"
#include "ZLog.h"
#include "ZWindow.h"

namespace {

// Mac virtual key code of each engine key code 0-100 (US keyboard). Entries 96 and 97 name no
// key; the later one wins, so Mac code 128 translates to 97.
const uint8_t kMacCodeOfEngineKey[101] = {
    123, 126, 125, 124, 49,  56,  60,  36,  62,  59,                               // 0-9
    122, 120, 99,  118, 96,  97,  98,  100, 101, 109, 103, 111,                    // 10-21
    51,  48,  53,                                                                  // 22-24
    0,   11,  8,   2,   14,  3,   5,   4,   34,  38,  40,  37,  46,  45,  31,  35, // 25-40
    12,  15,  1,   17,  32,  9,   13,  7,   16,  6,                                // 41-50
    29,  18,  19,  20,  21,  23,  22,  26,  28,  25,                               // 51-60
    82,  83,  84,  85,  86,  87,  88,  89,  91,  92,                               // 61-70
    67,  69,  78,  65,  75,  71,                                                   // 71-76
    55,  58,  61,  57,  107,                                                       // 77-81
    41,  24,  43,  27,  47,  44,  50,  33,  42,  30,  39,                          // 82-92
    119, 115, 117, 128, 128, 116, 121,                                             // 93-99
    255,                                                                           // 100
};

struct InputState {
    ZWindow* window = nullptr;
    void* nativeWindow = nullptr;
    int64_t viewX = 0, viewY = 0;
    float scale = 1.0f;
    bool captured = false;
    int64_t capturedX = 0, capturedY = 0;
    int16_t wheelDelta = 0;
    bool touchEmulation = false;
    int64_t touchX = -32767, touchY = -32767;
    bool touchDown = false;
    bool programHidden = false;
    bool displayHidden = false;
    int32_t keyMap[256];
    bool keyMapBuilt = false;
    ZGraphic* cursor = nullptr;
    bool capturedMouseLogged = false;
};

InputState g;

void buildKeyMap()
{
    for (int32_t& k : g.keyMap)
        k = Z_KEY_NONE;
    for (int32_t i = 0; i <= 100; ++i)
        g.keyMap[kMacCodeOfEngineKey[i]] = i;
    g.keyMapBuilt = true;
}

// Truncates toward zero without undefined behaviour: NaN is 0 and values beyond the 64-bit
// range clamp.
int64_t safeTruncate(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 9.2e18)
        return INT64_MAX;
    if (v <= -9.2e18)
        return INT64_MIN;
    return (int64_t)v;
}

void livePosition(int64_t* x, int64_t* y)
{
    if (g.captured) {
        *x = g.capturedX;
        *y = g.capturedY;
        return;
    }
    ZInputPlatform::getMouseLocation(x, y);
}

// Where the frame's pointer is: at the button edge the frame shows, if any, so that a press
// acts where it was made however late the frame reads it; otherwise where the pointer is now.
void rawPosition(bool live, double* x, double* y)
{
    int64_t px = 0, py = 0;
    if (live || !ZInputPresses::framePosition(&px, &py))
        livePosition(&px, &py);
    *x = (double)px;
    *y = (double)py;
}

int16_t gameX(bool live)
{
    if (!g.window)
        return 0;
    double rx, ry;
    rawPosition(live, &rx, &ry);
    return ZInput::gameUnitsFromPixels(g.scale, rx, (double)g.viewX);
}

int16_t gameY(bool live)
{
    if (!g.window)
        return 0;
    double rx, ry;
    rawPosition(live, &rx, &ry);
    double y = (double)g.window->getGameHeight() - (double)g.scale * (ry - (double)g.viewY);
    return (int16_t)(uint16_t)(uint64_t)safeTruncate(y);
}

// A press or release at the pointer's present position.
void changeInput(int32_t input, bool down)
{
    int64_t x = 0, y = 0;
    livePosition(&x, &y);
    ZInputPresses::change(input, down, x, y);
}

// The drawing area spans x from viewX to viewX + w - 1 and, y upward, from viewY + 1 (the
// bottom row, game y h - 1) to viewY + h (the top row, game y 0); bars lie outside it.
void keepCapturedOnDrawingArea()
{
    if (!g.window)
        return;
    const int64_t w = g.window->getActualWidth();
    const int64_t h = g.window->getActualHeight();
    if (g.capturedX > g.viewX + w - 1)
        g.capturedX = g.viewX + w - 1;
    if (g.capturedX < g.viewX)
        g.capturedX = g.viewX;
    if (g.capturedY > g.viewY + h)
        g.capturedY = g.viewY + h;
    if (g.capturedY < g.viewY + 1)
        g.capturedY = g.viewY + 1;
}

} // namespace

namespace ZInput {

int16_t gameUnitsFromPixels(double scale, double raw, double view)
{
    return (int16_t)(uint16_t)(uint64_t)safeTruncate(scale * (raw - view));
}

ZWindow* currentWindow()
{
    return g.window;
}

int16_t readMouseX()
{
    return gameX(true);
}

int16_t readMouseY()
{
    return gameY(true);
}

int16_t getMouseX()
{
    if (g.touchEmulation)
        return g.window ? (int16_t)(uint16_t)(uint64_t)g.touchX : 0;
    return gameX(false);
}

int16_t getMouseY()
{
    if (g.touchEmulation)
        return g.window ? (int16_t)(uint16_t)(uint64_t)g.touchY : 0;
    return gameY(false);
}

bool isLeftButtonDown()
{
    return g.touchEmulation ? g.touchDown : ZInputPresses::read(ZInputPresses::BUTTON_BASE + 1);
}

bool isRightButtonDown()
{
    return !g.touchEmulation && ZInputPresses::read(ZInputPresses::BUTTON_BASE + 2);
}

bool isMiddleButtonDown()
{
    return !g.touchEmulation && ZInputPresses::read(ZInputPresses::BUTTON_BASE + 3);
}

int16_t getWheelDelta()
{
    if (g.touchEmulation)
        return 0;
    int16_t d = g.wheelDelta;
    g.wheelDelta = 0;
    return d;
}

bool isKeyDown(uint32_t keyCode)
{
    return keyCode < 256 && ZInputPresses::read((int32_t)keyCode);
}

void waitForKeyRelease(uint32_t keyCode)
{
    if (keyCode > 255)
        return;
    // Once quitting is requested the pump takes no more events, so the key could never be
    // seen going up: the wait ends there instead of hanging.
    // The key itself, not a latched press: no frame ends inside the wait.
    while (ZInputPresses::isDown((int32_t)keyCode) && g.window && !g.window->isQuitRequested()) {
        ZInputPlatform::sleepMicroseconds(1);
        g.window->processEvents();
    }
    // The caller has taken the press: it is not shown again once the key is up.
    ZInputPresses::forget((int32_t)keyCode);
}

void hideCursor()
{
    if (!g.programHidden) {
        if (!g.displayHidden)
            ZInputPlatform::showSystemCursor(false);
        g.displayHidden = true;
    }
    g.programHidden = true;
}

void showCursor()
{
    if (g.programHidden) {
        if (g.displayHidden)
            ZInputPlatform::showSystemCursor(true);
        g.displayHidden = false;
    }
    g.programHidden = false;
}

bool isCursorHidden()
{
    return g.programHidden;
}

void setSystemCursorHidden(bool hidden)
{
    if (hidden && !g.displayHidden)
        ZInputPlatform::showSystemCursor(false);
    else if (!hidden && g.displayHidden)
        ZInputPlatform::showSystemCursor(true);
    g.displayHidden = hidden;
}

void setMousePosition(int64_t x, int64_t y)
{
    // The game's own move wins over the position of the frame's press.
    ZInputPresses::forgetPosition();
    if (g.captured && g.window)
        y = g.window->getGameHeight() - y;
    int64_t px = g.viewX + safeTruncate((double)((float)x / g.scale));
    int64_t py = g.viewY + safeTruncate((double)((float)y / g.scale));
    if (g.captured) {
        g.capturedX = px;
        g.capturedY = py;
        updateCapturedMouse(0, 0);
        // The hidden pointer follows, so the next motion goes on from the game's cursor.
        if (g.window && g.window->getNativeWindow())
            ZInputPlatform::warpMouseYUp(g.window->getNativeWindow(), g.capturedX, g.capturedY);
        return;
    }
    if (g.nativeWindow) {
        ZInputPlatform::warpMouse(g.nativeWindow, px, py);
        if (g.window)
            ZInputPlatform::setMouseLocation(px, g.window->getGameHeight() - py);
    }
}

void init(ZWindow* window, void* nativeWindow, int64_t viewX, int64_t viewY, bool captured, int64_t capturedX,
          int64_t capturedY, float scale)
{
    if (!g.keyMapBuilt)
        buildKeyMap();
    g.window = window;
    g.nativeWindow = nativeWindow;
    g.viewX = viewX;
    g.viewY = viewY;
    g.scale = scale;
    g.captured = captured;
    g.capturedX = capturedX;
    g.capturedY = capturedY;
    ZInputPresses::reset();
    delete g.cursor;
    g.cursor = ZFactory::createGraphic();
    if (g.cursor) {
        g.cursor->setTextureQuality(true);
        if (!g.cursor->loadPictureFromMemory(".png", ZInputCursor::kPng, ZInputCursor::kPngSize, true, true, false, 0,
                                             nullptr)) {
            delete g.cursor;
            g.cursor = nullptr;
        }
    }
}

void release()
{
    releaseJoysticks();
    delete g.cursor;
    g.cursor = nullptr;
    g.nativeWindow = nullptr;
    g.window = nullptr;
}

int32_t translateKeyCode(int64_t macKeyCode)
{
    if (!g.keyMapBuilt)
        buildKeyMap();
    if (macKeyCode < 0 || macKeyCode > 255)
        return Z_KEY_NONE;
    return g.keyMap[macKeyCode];
}

void setKeyState(int64_t keyCode, bool down)
{
    if (keyCode >= 0 && keyCode < 256)
        changeInput((int32_t)keyCode, down);
}

void setButtonState(int64_t button, bool down)
{
    if (button >= 1 && button <= 3)
        changeInput(ZInputPresses::BUTTON_BASE + (int32_t)button, down);
}

void endFrame()
{
    ZInputPresses::endFrame();
}

void dropUnactedPresses()
{
    ZInputPresses::dropUnactedPresses();
}

void setWheelDelta(int16_t delta)
{
    g.wheelDelta = delta;
}

void drawCursor()
{
    if (!g.cursor || !g.window)
        return;
    g.window->setWorldView(false, 0, 0, 0, 1.0f);
    float w = g.cursor->getWidth();
    float h = g.cursor->getHeight();
    int16_t x = g.window ? (int16_t)(readMouseX() - 1) : -1;
    int16_t y = g.window ? (int16_t)(readMouseY() - 1) : -1;
    g.cursor->blitAlphaRect(0, 0, w, h, x, y, false, false);
}

void setTouchEmulation(bool on)
{
    g.touchEmulation = on;
}

void setTouchState(int64_t x, int64_t y, int64_t phase)
{
    g.touchX = x;
    g.touchY = y;
    if (phase == 0)
        g.touchDown = true;
    else if (phase == 2)
        g.touchDown = false;
}

void setCapturedPosition(int64_t x, int64_t yUp)
{
    g.capturedX = x;
    g.capturedY = yUp;
    keepCapturedOnDrawingArea();
}

int64_t getCapturedX()
{
    return g.capturedX;
}

int64_t getCapturedY()
{
    return g.capturedY;
}

} // namespace ZInput

void updateCapturedMouse(int64_t dx, int64_t dy)
{
    // Called for every mouse move in full screen: the trace lines go to the log once, not per
    // move, so they cannot fill the log's memory buffer.
    if (!g.capturedMouseLogged) {
        g.capturedMouseLogged = true;
        ZLog::write("updateCapturedMouse");
        ZLog::write("g_lpZWindow: %d", g.window ? 1 : 0);
    }
    if (!g.window)
        return;
    g.capturedX += dx;
    g.capturedY -= dy;
    keepCapturedOnDrawingArea();
}
