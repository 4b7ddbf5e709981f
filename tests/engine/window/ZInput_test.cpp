// Key translation, input state and mouse arithmetic of the input module (no display).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "FakeWindow.h"
#include "ZEvent.h"
#include "ZInput.h"
#include "ZLog.h"
#include "ZInputPresses.h"
#include "ZNativeEvent.h"

namespace {

int32_t engineKeyOfScancode(SDL_Scancode s)
{
    return ZInput::translateKeyCode(ZNativeEventSDL::macKeyCodeFromScancode(s));
}

} // namespace

TEST(InputKeys, MacCodesTranslateByTheEngineTable)
{
    struct Case {
        int64_t mac;
        int32_t engine;
    } cases[] = {
        {123, Z_KEY_LEFT}, {49, Z_KEY_SPACE}, {0, Z_KEY_A},        {6, Z_KEY_Z},
        {29, Z_KEY_0},     {25, Z_KEY_9},     {122, Z_KEY_F1},     {111, Z_KEY_F12},
        {82, Z_KEY_KEYPAD0}, {71, Z_KEY_KEYPAD_CLEAR}, {57, Z_KEY_CAPSLOCK}, {39, Z_KEY_QUOTE},
        {121, Z_KEY_PAGEDOWN},
        // Entry 97 overrides 96 for Mac code 128; unmapped and out-of-range codes share 100.
        {128, 97},         {54, Z_KEY_NONE},  {63, Z_KEY_NONE},    {255, Z_KEY_NONE},
        {256, Z_KEY_NONE}, {-1, Z_KEY_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.engine, ZInput::translateKeyCode(c.mac)) << c.mac;
}

TEST(InputKeys, ScancodesReachEngineCodesByRule)
{
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(Z_KEY_A + i, engineKeyOfScancode((SDL_Scancode)(SDL_SCANCODE_A + i))) << "letter " << i;
    // SDL numbers the digit row 1..9 then 0; the engine 0..9.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Z_KEY_1 + i, engineKeyOfScancode((SDL_Scancode)(SDL_SCANCODE_1 + i))) << "digit " << i + 1;
    EXPECT_EQ(Z_KEY_0, engineKeyOfScancode(SDL_SCANCODE_0));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Z_KEY_F1 + i, engineKeyOfScancode((SDL_Scancode)(SDL_SCANCODE_F1 + i))) << "F" << i + 1;
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Z_KEY_KEYPAD1 + i, engineKeyOfScancode((SDL_Scancode)(SDL_SCANCODE_KP_1 + i))) << "keypad " << i;
    struct Case {
        SDL_Scancode scancode;
        int32_t engine;
    } cases[] = {
        {SDL_SCANCODE_LEFT, Z_KEY_LEFT},         {SDL_SCANCODE_UP, Z_KEY_UP},
        {SDL_SCANCODE_DOWN, Z_KEY_DOWN},         {SDL_SCANCODE_RIGHT, Z_KEY_RIGHT},
        {SDL_SCANCODE_LSHIFT, Z_KEY_LSHIFT},     {SDL_SCANCODE_RSHIFT, Z_KEY_RSHIFT},
        {SDL_SCANCODE_LCTRL, Z_KEY_LCONTROL},    {SDL_SCANCODE_RCTRL, Z_KEY_RCONTROL},
        {SDL_SCANCODE_LALT, Z_KEY_LALT},         {SDL_SCANCODE_RALT, Z_KEY_RALT},
        {SDL_SCANCODE_LGUI, Z_KEY_COMMAND},      {SDL_SCANCODE_RGUI, Z_KEY_NONE},
        {SDL_SCANCODE_KP_0, Z_KEY_KEYPAD0},      {SDL_SCANCODE_KP_ENTER, Z_KEY_NONE},
        {SDL_SCANCODE_RETURN, Z_KEY_RETURN},     {SDL_SCANCODE_BACKSPACE, Z_KEY_BACKSPACE},
        {SDL_SCANCODE_DELETE, Z_KEY_DELETE},     {SDL_SCANCODE_GRAVE, Z_KEY_GRAVE},
        {SDL_SCANCODE_APOSTROPHE, Z_KEY_QUOTE},  {SDL_SCANCODE_F14, Z_KEY_F14},
        {SDL_SCANCODE_APPLICATION, Z_KEY_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.engine, engineKeyOfScancode(c.scancode)) << SDL_GetScancodeName(c.scancode);
}

TEST(InputKeys, ModifierFlagsFromSdl)
{
    struct Case {
        uint32_t sdl;
        uint64_t flags;
    } cases[] = {
        {KMOD_NONE, 0},
        {KMOD_LSHIFT, Z_MOD_LSHIFT | Z_MOD_SHIFT},
        {KMOD_RSHIFT, Z_MOD_RSHIFT | Z_MOD_SHIFT},
        {KMOD_LCTRL | KMOD_RALT, Z_MOD_LCONTROL | Z_MOD_CONTROL | Z_MOD_ROPTION | Z_MOD_OPTION},
        {KMOD_RCTRL, Z_MOD_RCONTROL | Z_MOD_CONTROL},
        {KMOD_LGUI, Z_MOD_LCOMMAND | Z_MOD_COMMAND},
        {KMOD_CAPS | KMOD_NUM, Z_MOD_CAPSLOCK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.flags, ZNativeEventSDL::flagsFromSdlModifiers(c.sdl)) << c.sdl;
}

TEST(InputState, KeysButtonsAndWheel)
{
    ZInput::setKeyState(Z_KEY_A, true);
    EXPECT_TRUE(ZInput::isKeyDown(Z_KEY_A));
    ZInput::setKeyState(300, true);
    ZInput::setKeyState(-5, true);
    EXPECT_FALSE(ZInput::isKeyDown(256));
    EXPECT_FALSE(ZInput::isKeyDown(300));
    // Two unmapped keys share code 100: releasing one releases both.
    ZInput::setKeyState(ZInput::translateKeyCode(54), true);
    ZInput::setKeyState(ZInput::translateKeyCode(63), true);
    ZInput::setKeyState(ZInput::translateKeyCode(54), false);
    ZInput::endFrame();
    EXPECT_FALSE(ZInput::isKeyDown(Z_KEY_NONE));

    ZInput::setButtonState(1, true);
    ZInput::setButtonState(4, true);
    ZInput::setButtonState(0, true);
    EXPECT_TRUE(ZInput::isLeftButtonDown());
    EXPECT_FALSE(ZInput::isMiddleButtonDown());
    ZInput::setButtonState(1, false);

    ZInput::setWheelDelta(250);
    EXPECT_EQ(250, ZInput::getWheelDelta());
    EXPECT_EQ(0, ZInput::getWheelDelta());
    ZInput::setKeyState(Z_KEY_A, false);
}

TEST(InputMouse, PixelsConvertSafely)
{
    double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double scale, raw, view;
        int16_t expected;
    } cases[] = {
        {1.0, 10.9, 0, 10},
        {0.5, 1201, 100, 550},
        {1.0, -3.7, 0, -3},
        {1.0, 40000, 0, (int16_t)(40000 - 65536)}, // wider than 16 bits wraps
        {1.0, std::nan(""), 0, 0},
        {1.0, inf, 0, -1},    // clamps to the 64-bit maximum, whose low 16 bits are all set
        {1.0, -inf, 0, 0},
        {1e300, 1e300, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ZInput::gameUnitsFromPixels(c.scale, c.raw, c.view)) << c.raw;
}

TEST(InputMouse, CapturedMouseStaysOnTheDrawingAreaAndLogsOnce)
{
    FakeWindow window;
    window.actualW = 1200;
    window.actualH = 900;
    ZInput::init(&window, nullptr, 120, 0, true, 600, 450, 600.0f / 900.0f);
    ZLog::reset();
    for (int i = 0; i < 500; ++i)
        updateCapturedMouse(7, -3);
    EXPECT_EQ(120 + 1200 - 1, ZInput::getCapturedX());
    EXPECT_EQ(900, ZInput::getCapturedY()); // y kept upward: the top row
    EXPECT_EQ(799, ZInput::getMouseX());
    EXPECT_EQ(0, ZInput::getMouseY());
    updateCapturedMouse(-100000, 100000);
    EXPECT_EQ(120, ZInput::getCapturedX());
    EXPECT_EQ(1, ZInput::getCapturedY());
    // Game units: the left edge of the drawing area is x 0, its bottom row y 599.
    EXPECT_EQ(0, ZInput::getMouseX());
    EXPECT_EQ(599, ZInput::getMouseY());
    // The trace lines appear at most once, however many moves arrive.
    EXPECT_LT(ZLog::getMemoryLength(), 200u);
    ZInput::release();
    EXPECT_EQ(0, ZInput::getMouseX());
}

TEST(InputMouse, CapturedPositionsMapThroughTheScalingAndStayOffTheBars)
{
    // Full screen on 1280 x 1024: the game 1.6 times as large between 32-pixel bars above and
    // below; on 1600 x 900: 1.5 times between 200-pixel bars left and right. Pointer positions
    // are window pixels with y upward.
    struct Case {
        int64_t screenW, screenH, viewX, viewY, actualW, actualH;
        int64_t x, yUp;
        int16_t gameX, gameY;
    } cases[] = {
        {1280, 1024, 0, 32, 1280, 960, 640, 512, 400, 300},
        {1280, 1024, 0, 32, 1280, 960, 0, 1023, 0, 0},      // on the top bar: the top row
        {1280, 1024, 0, 32, 1280, 960, 1279, 0, 799, 599},  // on the bottom bar: the bottom row
        {1280, 1024, 0, 32, 1280, 960, 160, 992, 100, 0},   // the game's top row
        {1280, 1024, 0, 32, 1280, 960, 160, 33, 100, 599},  // its bottom row
        {1600, 900, 200, 0, 1200, 900, 800, 451, 400, 299},
        {1600, 900, 200, 0, 1200, 900, 0, 451, 0, 299},     // on the left bar
        {1600, 900, 200, 0, 1200, 900, 1599, 451, 799, 299}, // on the right bar
        {1600, 900, 200, 0, 1200, 900, 1399, 1, 799, 599},
    };
    for (const Case& c : cases) {
        FakeWindow window;
        window.actualW = c.actualW;
        window.actualH = c.actualH;
        ZInput::init(&window, nullptr, c.viewX, c.viewY, true, 0, 0, 600.0f / (float)c.actualH);
        ZInput::setCapturedPosition(c.x, c.yUp);
        EXPECT_EQ(c.gameX, ZInput::getMouseX()) << c.screenW << "x" << c.screenH << " at " << c.x << "," << c.yUp;
        EXPECT_EQ(c.gameY, ZInput::getMouseY()) << c.screenW << "x" << c.screenH << " at " << c.x << "," << c.yUp;
        ZInput::release();
    }
}

TEST(InputMouse, TouchEmulationReadsTheTouchPosition)
{
    FakeWindow window;
    ZInput::init(&window, nullptr, 0, 0, false, 0, 0, 1.0f);
    ZInput::setTouchEmulation(true);
    ZInput::setTouchState(123, 456, 0);
    EXPECT_EQ(123, ZInput::getMouseX());
    EXPECT_EQ(456, ZInput::getMouseY()) << "touch positions are game units, y down, like the mouse's";
    EXPECT_TRUE(ZInput::isLeftButtonDown());
    ZInput::setTouchState(123, 456, 2);
    EXPECT_FALSE(ZInput::isLeftButtonDown());
    ZInput::setTouchEmulation(false);
    ZInput::release();
}

TEST(InputText, Utf8BecomesUtf16Units)
{
    struct Case {
        const char* text;
        std::vector<uint16_t> units;
    } cases[] = {
        {"a", {0x61}},
        {"\xe2\x82\xac", {0x20AC}},                   // euro sign
        {"\xc3\xa9z", {0xE9, 0x7A}},
        {"\xf0\x9f\x90\xac", {0xD83D, 0xDC2C}},       // outside the BMP: a surrogate pair
        {"\xff" "a", {0xFFFD, 0x61}},                 // a stray byte
        {"\xe2\x82", {0xFFFD}},                       // cut short
        {"\xc0\xaf", {0xFFFD}},                       // overlong
    };
    for (const Case& c : cases) {
        uint16_t out[16];
        int32_t n = ZNativeEventSDL::utf8ToUtf16(c.text, out, 16);
        EXPECT_EQ(c.units, std::vector<uint16_t>(out, out + n)) << c.text;
    }
}

namespace {

// Releases a key on its third pump.
class KeyReleasingWindow : public FakeWindow {
public:
    void processEvents() override
    {
        if (++events == 3)
            ZInput::setKeyState(Z_KEY_SPACE, false);
    }
};

} // namespace

TEST(InputKeys, WaitForKeyReleasePumpsUntilUpOrQuit)
{
    KeyReleasingWindow window;
    ZInput::init(&window, nullptr, 0, 0, false, 0, 0, 1.0f);
    ZInput::setKeyState(Z_KEY_SPACE, true);
    ZInput::waitForKeyRelease(Z_KEY_SPACE);
    EXPECT_EQ(3, window.events);
    EXPECT_FALSE(ZInput::isKeyDown(Z_KEY_SPACE));
    // With quitting requested no event can release the key: the wait ends at once.
    ZInput::setKeyState(Z_KEY_SPACE, true);
    window.quit = true;
    ZInput::waitForKeyRelease(Z_KEY_SPACE);
    EXPECT_EQ(3, window.events);
    ZInput::waitForKeyRelease(300);
    ZInput::setKeyState(Z_KEY_SPACE, false);
    ZInput::release();
}

namespace {

// The input module over an 800 x 600 window that keeps the pointer itself (no display), with
// the pointer moved in game units.
class InputPresses : public ::testing::Test {
protected:
    void SetUp() override { ZInput::init(&window, nullptr, 0, 0, true, 0, 0, 1.0f); }
    void TearDown() override { ZInput::release(); }
    static void moveTo(int64_t x, int64_t y) { ZInput::setCapturedPosition(x, 600 - y); }
    static void tap(int64_t button)
    {
        ZInput::setButtonState(button, true);
        ZInput::setButtonState(button, false);
    }
    // What each of `frames` frames shows of the left button: "D@x,y" down or "." up.
    static std::string frames(int frames)
    {
        std::string seen;
        for (int i = 0; i < frames; ++i) {
            if (ZInput::isLeftButtonDown())
                seen += "D@" + std::to_string(ZInput::getMouseX()) + "," + std::to_string(ZInput::getMouseY()) + " ";
            else
                seen += ". ";
            ZInput::endFrame();
        }
        return seen;
    }

    FakeWindow window;
};

} // namespace

TEST_F(InputPresses, APressAndItsReleaseActWhereTheyWereMade)
{
    // Pressed, let go and moved on before the frame: the press frame and the release frame
    // answer with their own positions, the next one with where the pointer is.
    moveTo(100, 100);
    ZInput::setButtonState(1, true);
    moveTo(200, 150);
    ZInput::setButtonState(1, false);
    moveTo(300, 300);
    EXPECT_TRUE(ZInput::isLeftButtonDown());
    EXPECT_EQ(100, ZInput::getMouseX());
    EXPECT_EQ(100, ZInput::getMouseY());
    EXPECT_EQ(300, ZInput::readMouseX()) << "events and the drawn arrow follow the pointer";
    ZInput::endFrame();
    EXPECT_FALSE(ZInput::isLeftButtonDown());
    EXPECT_EQ(200, ZInput::getMouseX());
    EXPECT_EQ(150, ZInput::getMouseY());
    ZInput::endFrame();
    EXPECT_EQ(300, ZInput::getMouseX());

    // Held and dragged: the drag goes on from the pointer.
    moveTo(100, 100);
    ZInput::setButtonState(2, true);
    moveTo(120, 130);
    EXPECT_TRUE(ZInput::isRightButtonDown());
    EXPECT_EQ(100, ZInput::getMouseX());
    ZInput::endFrame();
    moveTo(140, 160);
    EXPECT_TRUE(ZInput::isRightButtonDown());
    EXPECT_EQ(140, ZInput::getMouseX());
    ZInput::setButtonState(2, false);
    ZInput::endFrame();

    // A key press leaves the pointer where it is; the game's own move of the pointer wins.
    moveTo(10, 10);
    ZInput::setKeyState(Z_KEY_SPACE, true);
    moveTo(20, 20);
    EXPECT_EQ(20, ZInput::getMouseX());
    ZInput::setKeyState(Z_KEY_SPACE, false);
    ZInput::endFrame();
    ZInput::endFrame();
    ZInput::setButtonState(1, true);
    ZInput::setMousePosition(50, 60);
    EXPECT_EQ(50, ZInput::getMouseX());
    EXPECT_EQ(60, ZInput::getMouseY());
    ZInput::setButtonState(1, false);
}

TEST_F(InputPresses, ABurstWaitsInAShortQueueEachPressAtItsPlace)
{
    // Twenty clicks along a line in one frame's time: the first shows at once, a handful wait
    // and show one at a time, each where it was made; the rest are dropped.
    for (int i = 1; i <= 20; ++i) {
        moveTo(10 * i, 5);
        tap(1);
    }
    std::string expected;
    for (int i = 1; i <= 1 + ZInputPresses::MAX_WAITING; ++i)
        expected += "D@" + std::to_string(10 * i) + ",5 . ";
    expected += ". . ";
    EXPECT_EQ(expected, frames(2 * (1 + ZInputPresses::MAX_WAITING) + 2));
    // The dropped presses' releases left nothing behind: the next click is an ordinary one.
    moveTo(7, 8);
    tap(1);
    EXPECT_EQ("D@7,8 . ", frames(2));
}

TEST_F(InputPresses, AScreenChangeDropsThePressesNotActedOn)
{
    struct Case {
        const char* what;
        void (*before)();   // events, then frames, before the change
        const char* after;  // the left button in the frames after it
    } cases[] = {
        {"a burst: the first press was acted on, the rest waited",
         [] {
             for (int i = 0; i < 5; ++i)
                 tap(1);
             ZInput::isLeftButtonDown();
             ZInput::endFrame();
         },
         ". . . . "},
        {"a press made after the frame that asked for the change",
         [] {
             ZInput::endFrame();
             ZInput::setButtonState(1, true);
         },
         ". . . . "},
        {"a press taken from the queue in the frame of the change",
         [] {
             tap(1);
             tap(1);
             ZInput::isLeftButtonDown();
             ZInput::endFrame();
             ZInput::isLeftButtonDown();
             ZInput::endFrame();
         },
         ". . . . "},
        {"a press held from before stays held",
         [] {
             ZInput::setButtonState(1, true);
             ZInput::isLeftButtonDown();
             ZInput::endFrame();
         },
         "D@0,0 D@0,0 . . "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZInput::init(&window, nullptr, 0, 0, true, 0, 0, 1.0f);
        moveTo(0, 0);
        c.before();
        ZInput::dropUnactedPresses();
        std::string seen = frames(2);
        ZInput::setButtonState(1, false);
        seen += frames(2);
        EXPECT_EQ(c.after, seen);
        // A press made afterwards counts.
        tap(1);
        EXPECT_EQ("D@0,0 . ", frames(2));
    }
}
