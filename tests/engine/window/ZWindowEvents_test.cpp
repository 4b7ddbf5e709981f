// Native events into ZEvent records: the order of records, their fields and the input state,
// from SDL events through the window's translation rules (no display needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ZInput.h"
#include "ZWindowGL.h"

namespace {

std::vector<ZEvent> g_events;

bool record(ZEvent* e)
{
    g_events.push_back(*e);
    return true;
}

// "type:value" per record, value the field that matters for the type.
std::string describe()
{
    std::string s;
    for (const ZEvent& e : g_events) {
        char buffer[64];
        switch (e.type) {
        case Z_EVENT_UNICODE_CHAR: std::snprintf(buffer, sizeof buffer, "U%lld ", (long long)e.unicodeChar); break;
        case Z_EVENT_CHAR: std::snprintf(buffer, sizeof buffer, "C%d ", e.character); break;
        case Z_EVENT_KEY_DOWN: std::snprintf(buffer, sizeof buffer, "D%d ", e.keyCode); break;
        case Z_EVENT_KEY_UP: std::snprintf(buffer, sizeof buffer, "K%d ", e.keyCode); break;
        case Z_EVENT_MOUSE_DOWN: std::snprintf(buffer, sizeof buffer, "P%lld ", (long long)e.button); break;
        case Z_EVENT_MOUSE_UP: std::snprintf(buffer, sizeof buffer, "R%lld ", (long long)e.button); break;
        case Z_EVENT_DOUBLE_CLICK: std::snprintf(buffer, sizeof buffer, "2x%lld ", (long long)e.button); break;
        case Z_EVENT_WHEEL: std::snprintf(buffer, sizeof buffer, "W%d ", e.wheelDelta); break;
        default: std::snprintf(buffer, sizeof buffer, "T%lld ", (long long)e.type); break;
        }
        s += buffer;
    }
    if (!s.empty())
        s.pop_back();
    return s;
}

SDL_Event key(bool down, SDL_Scancode scancode, uint16_t mod)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event button(bool down, uint8_t which, uint8_t clicks)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.clicks = clicks;
    e.button.x = 100;
    e.button.y = 200;
    return e;
}

SDL_Event wheel(float y)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    return e;
}

class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Presses latched by an earlier test are spent before this one looks.
        for (int i = 0; i < 4; ++i)
            ZInput::endFrame();
        g_events.clear();
        window.setEventCallback(record);
    }

    // One SDL event (with the text that came with it) through the window.
    void send(const SDL_Event& e, const char* text = nullptr)
    {
        ZNativeEvent native;
        if (ZNativeEventSDL::translate(e, text, 0, &native))
            window.dispatchEvent(native);
    }

    ZWindowGL window{false};
};

} // namespace

TEST_F(WindowEvents, KeyPressesGiveCharactersThenTheKey)
{
    struct Case {
        const char* name;
        SDL_Scancode scancode;
        const char* text;
        const char* expected;
    } cases[] = {
        {"letter", SDL_SCANCODE_A, "a", "U97 C97 D25"},
        {"shifted letter", SDL_SCANCODE_Q, "Q", "U81 C81 D41"},
        // Characters above 255 have no character record.
        {"euro sign", SDL_SCANCODE_E, "\xe2\x82\xac", "U8364 D29"},
        {"two units", SDL_SCANCODE_E, "e\xcc\x81", "U101 C101 U769 D29"},
        {"arrow", SDL_SCANCODE_LEFT, nullptr, "U63234 D0"},
        {"return", SDL_SCANCODE_RETURN, nullptr, "U13 C13 D7"},
        {"key without characters", SDL_SCANCODE_F14, nullptr, "D81"},
    };
    for (const Case& c : cases) {
        g_events.clear();
        send(key(true, c.scancode, KMOD_NONE), c.text);
        EXPECT_EQ(c.expected, describe()) << c.name;
        send(key(false, c.scancode, KMOD_NONE));
    }
}

TEST_F(WindowEvents, KeyStateFollowsPressAndRelease)
{
    send(key(true, SDL_SCANCODE_SPACE, KMOD_NONE), " ");
    EXPECT_TRUE(ZInput::isKeyDown(Z_KEY_SPACE));
    g_events.clear();
    send(key(false, SDL_SCANCODE_SPACE, KMOD_NONE));
    EXPECT_EQ("K4", describe());
    ZInput::endFrame();
    EXPECT_FALSE(ZInput::isKeyDown(Z_KEY_SPACE));
    ASSERT_EQ(1u, g_events.size());
    EXPECT_EQ(49, g_events[0].nativeKeyCode);
}

TEST_F(WindowEvents, ModifierKeys)
{
    // Shift down then up: the same engine code, with the flags of the moment.
    send(key(true, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT));
    EXPECT_TRUE(ZInput::isKeyDown(Z_KEY_LSHIFT));
    ZInput::endFrame();
    send(key(false, SDL_SCANCODE_LSHIFT, KMOD_NONE));
    ZInput::endFrame();
    EXPECT_FALSE(ZInput::isKeyDown(Z_KEY_LSHIFT));
    ASSERT_EQ(2u, g_events.size());
    EXPECT_EQ(Z_MOD_LSHIFT | Z_MOD_SHIFT, g_events[0].modifiers);
    EXPECT_EQ(0u, g_events[1].modifiers);
    // Caps Lock: down while it locks, nothing on the physical release, up when it unlocks.
    send(key(true, SDL_SCANCODE_CAPSLOCK, KMOD_CAPS));
    send(key(false, SDL_SCANCODE_CAPSLOCK, KMOD_CAPS));
    EXPECT_TRUE(ZInput::isKeyDown(Z_KEY_CAPSLOCK));
    send(key(true, SDL_SCANCODE_CAPSLOCK, KMOD_NONE));
    send(key(false, SDL_SCANCODE_CAPSLOCK, KMOD_NONE));
    EXPECT_EQ("D5 K5 D80 K80", describe());
    // A typed character carries the flags too.
    g_events.clear();
    send(key(true, SDL_SCANCODE_B, KMOD_RSHIFT), "B");
    ASSERT_EQ(3u, g_events.size());
    EXPECT_EQ(Z_MOD_RSHIFT | Z_MOD_SHIFT, g_events[1].modifiers);
    send(key(false, SDL_SCANCODE_B, KMOD_NONE));
}

TEST_F(WindowEvents, ClickCountsGiveDoubleClicksOnEvenCounts)
{
    for (uint8_t clicks = 1; clicks <= 4; ++clicks) {
        send(button(true, SDL_BUTTON_LEFT, clicks));
        send(button(false, SDL_BUTTON_LEFT, clicks));
    }
    EXPECT_EQ("P1 R1 P1 2x1 R1 P1 R1 P1 2x1 R1", describe());
    g_events.clear();
    send(button(true, SDL_BUTTON_RIGHT, 1));
    EXPECT_TRUE(ZInput::isRightButtonDown());
    send(button(false, SDL_BUTTON_RIGHT, 1));
    send(button(true, SDL_BUTTON_MIDDLE, 1));
    EXPECT_TRUE(ZInput::isMiddleButtonDown());
    send(button(false, SDL_BUTTON_MIDDLE, 1));
    // A side button makes no record and leaves the input state alone.
    send(button(true, SDL_BUTTON_X1, 1));
    EXPECT_EQ("P2 R2 P3 R3", describe());
}

TEST_F(WindowEvents, WheelDeltaScalesAndSaturates)
{
    struct Case {
        float delta;
        int16_t expected;
    } cases[] = {{0.25f, 250}, {-1.5f, -1500}, {1.0f, 1000}, {40.0f, 32767}, {-1e9f, -32768},
                 {std::nanf(""), 0}};
    for (const Case& c : cases) {
        g_events.clear();
        send(wheel(c.delta));
        ASSERT_EQ(1u, g_events.size());
        EXPECT_EQ(Z_EVENT_WHEEL, g_events[0].type);
        EXPECT_EQ(c.expected, g_events[0].wheelDelta) << c.delta;
        EXPECT_EQ(c.expected, ZInput::getWheelDelta());
    }
}

TEST_F(WindowEvents, FocusChangesAreDeliveredWithoutPosition)
{
    window.onFocusChange(false);
    window.onFocusChange(true);
    ASSERT_EQ(2u, g_events.size());
    EXPECT_EQ(Z_EVENT_DEACTIVATED, g_events[0].type);
    EXPECT_EQ(0, g_events[0].mouseX);
    EXPECT_EQ(0, g_events[0].mouseY);
    EXPECT_EQ(Z_EVENT_ACTIVATED, g_events[1].type);
}

TEST_F(WindowEvents, QuitAndCloseOnlySetTheFlag)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    send(e);
    EXPECT_TRUE(window.isQuitRequested());
    EXPECT_FALSE(window.isMouseInside());
    EXPECT_TRUE(g_events.empty());
}

TEST_F(WindowEvents, WithoutCallbackOnlyTheInputStateChanges)
{
    window.setEventCallback(nullptr);
    send(key(true, SDL_SCANCODE_Z, KMOD_NONE), "z");
    EXPECT_TRUE(ZInput::isKeyDown(Z_KEY_Z));
    send(key(false, SDL_SCANCODE_Z, KMOD_NONE));
    EXPECT_TRUE(g_events.empty());
}

namespace {

// Whether the input module shows the key (engine code >= 0) or button (-1 left, -2 right,
// -3 middle) as down.
bool shownDown(int32_t input)
{
    switch (input) {
    case -1: return ZInput::isLeftButtonDown();
    case -2: return ZInput::isRightButtonDown();
    case -3: return ZInput::isMiddleButtonDown();
    default: return ZInput::isKeyDown((uint32_t)input);
    }
}

} // namespace

// An event script per frame: everything in one string arrives between two frames, and the
// frame then reads the input once. 'v' down, '^' up; "D" and "." are what the frames read.
TEST_F(WindowEvents, EveryPressIsSeenByOneFrameEvenWhenReleasedBeforeIt)
{
    struct Input {
        const char* name;
        int32_t engine;
        SDL_Event down, up;
    } inputs[] = {
        {"space", Z_KEY_SPACE, key(true, SDL_SCANCODE_SPACE, KMOD_NONE), key(false, SDL_SCANCODE_SPACE, KMOD_NONE)},
        {"return", Z_KEY_RETURN, key(true, SDL_SCANCODE_RETURN, KMOD_NONE),
         key(false, SDL_SCANCODE_RETURN, KMOD_NONE)},
        {"left shift", Z_KEY_LSHIFT, key(true, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT),
         key(false, SDL_SCANCODE_LSHIFT, KMOD_NONE)},
        {"left button", -1, button(true, SDL_BUTTON_LEFT, 1), button(false, SDL_BUTTON_LEFT, 1)},
        {"right button", -2, button(true, SDL_BUTTON_RIGHT, 1), button(false, SDL_BUTTON_RIGHT, 1)},
        {"middle button", -3, button(true, SDL_BUTTON_MIDDLE, 1), button(false, SDL_BUTTON_MIDDLE, 1)},
    };
    struct Script {
        std::vector<const char*> frames;
        const char* seen;
    } scripts[] = {
        {{"v^", "", ""}, "D.."},                     // a tap between two frames
        {{"v", "", "^", ""}, "DD.."},                // held over frames
        {{"v^v^", "", "", ""}, "D.D."},              // two taps before one frame: both count
        {{"v^v", "", "^", ""}, "D.D."},              // a tap, then a press held on
        {{"v^v^v^", "", "", "", "", ""}, "D.D.D."},  // three
        {{"v^", "v^", "", ""}, "D.D."},              // a tap in each of two frames
        {{"", "v", "^v", "^", ""}, ".D.D."},         // let go and pressed again between frames
        {{"vv", "v^", ""}, "D.."},                   // repeats of a held key are no new press
    };
    for (const Input& in : inputs) {
        for (const Script& sc : scripts) {
            std::string seen;
            for (const char* frame : sc.frames) {
                for (const char* c = frame; *c; ++c)
                    send(*c == 'v' ? in.down : in.up);
                seen += shownDown(in.engine) ? 'D' : '.';
                // A second read in the same frame sees the same.
                EXPECT_EQ(seen.back() == 'D', shownDown(in.engine));
                ZInput::endFrame();
            }
            std::string script;
            for (const char* frame : sc.frames)
                script += std::string("[") + frame + "]";
            EXPECT_EQ(sc.seen, seen) << in.name << " " << script;
        }
    }
}

TEST_F(WindowEvents, AFrameEndsAtTheFlipBeforeTheNextFramesEvents)
{
    // The press arrives, the frame reads it, then the flip: afterwards the release of the
    // press (taken by the flip's own event pump) shows at once.
    send(button(true, SDL_BUTTON_LEFT, 1));
    EXPECT_TRUE(ZInput::isLeftButtonDown());
    window.flipBackBuffer(false);
    send(button(false, SDL_BUTTON_LEFT, 1));
    EXPECT_FALSE(ZInput::isLeftButtonDown());
    window.flipBackBuffer(false);
    // A quick tap before a flip stays seen through the frame after it.
    send(button(true, SDL_BUTTON_LEFT, 1));
    send(button(false, SDL_BUTTON_LEFT, 1));
    EXPECT_TRUE(ZInput::isLeftButtonDown());
    window.flipBackBuffer(false);
    EXPECT_FALSE(ZInput::isLeftButtonDown());
}
