// Touch emulation as event scripts: mouse records at given engine-clock times go through the
// filter, the game's callback and the replay as the window's dispatch runs them, flips tick the
// delayed release, and what the game receives is compared as text.
#include "ZTouchEmulation.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "ZInput.h"
#include "ZMiscTools.h"
#include "ZWindowGL.h"

namespace {

// The engine clock in nanoseconds, which run sets from each step's millisecond time.
uint64_t s_nowNs = 0;
uint64_t fakeClock()
{
    return s_nowNs;
}

// Every event the game receives is appended here as text, and s_answer is what the game returns
// for it.
std::string s_received;
bool s_answer = true;

// Touches print their phase, their position and, after "<", their previous position; any other
// type prints as its number, so a key down shows as T6.
bool game(ZEvent* e)
{
    char text[64];
    switch (e->type) {
    case Z_EVENT_TOUCH:
        std::snprintf(text, sizeof text, "touch%lld(%lld,%lld<%lld,%lld) ", (long long)e->touchPhase,
                      (long long)e->touchX, (long long)e->touchY, (long long)e->previousTouchX,
                      (long long)e->previousTouchY);
        break;
    case Z_EVENT_DOUBLE_TAP:
        std::snprintf(text, sizeof text, "tap(%lld,%lld) ", (long long)e->touchX, (long long)e->touchY);
        break;
    case Z_EVENT_MOUSE_DOWN: std::snprintf(text, sizeof text, "down%lld(%lld,%lld) ", (long long)e->button, (long long)e->mouseX, (long long)e->mouseY); break;
    case Z_EVENT_MOUSE_UP: std::snprintf(text, sizeof text, "up%lld(%lld,%lld) ", (long long)e->button, (long long)e->mouseX, (long long)e->mouseY); break;
    case Z_EVENT_MOUSE_MOVE: std::snprintf(text, sizeof text, "move(%lld,%lld) ", (long long)e->mouseX, (long long)e->mouseY); break;
    case Z_EVENT_DOUBLE_CLICK: std::snprintf(text, sizeof text, "dbl "); break;
    default: std::snprintf(text, sizeof text, "T%lld ", (long long)e->type);
    }
    s_received += text;
    return s_answer;
}

// One step of a script: at a clock time, a mouse record (type, button, x, y) or a flip tick.
struct Step {
    int64_t atMs;
    int64_t type;  // a ZEventType, or TICK
    int64_t button;
    int64_t x, y;
};
// The value -1 is not an event type, so it marks flip ticks in a script.
const int64_t TICK = -1;

// The window's dispatch, step for step: filter, touch state, callback, replay.
void dispatch(ZEvent* r)
{
    // The filter may turn r into another event or into Z_EVENT_NONE, and may send extra events to
    // the game itself.
    ZTouchEmulation::filterEvent(r, game);
    if (r->type == Z_EVENT_TOUCH)
        ZInput::setTouchState(r->touchX, r->touchY, r->touchPhase);
    // Replay runs for a swallowed record or an accepted one; a refused touch gets none.
    bool accepted = r->type != Z_EVENT_NONE && game(r);
    if (r->type == Z_EVENT_NONE || accepted)
        ZTouchEmulation::replayEvent(r, game);
}

std::string run(const std::vector<Step>& script)
{
    // Emulation state is cleared so that a pending release or press time cannot leak from one
    // script into the next.
    ZTouchEmulation::reset();
    s_received.clear();
    int64_t lastTick = 0;
    for (const Step& s : script) {
        s_nowNs = static_cast<uint64_t>(s.atMs) * 1000000u;
        if (s.type == TICK) {
            // Each tick passes the milliseconds since the previous tick, counted from 0, so a
            // first tick at 110 passes 110.
            ZTouchEmulation::tick(s.atMs - lastTick, game);
            lastTick = s.atMs;
            continue;
        }
        ZEvent r;
        // Zeroing the record leaves every field the step does not set at 0.
        std::memset(&r, 0, sizeof r);
        r.type = s.type;
        r.button = s.button;
        r.mouseX = s.x;
        r.mouseY = s.y;
        dispatch(&r);
    }
    // Drops the space that follows the last event's text.
    if (!s_received.empty())
        s_received.pop_back();
    return s_received;
}

class TouchEmulation : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_nowNs = 0;
        ZMiscTools::setClockSource(fakeClock);
        s_answer = true;
    }
    void TearDown() override
    {
        // Passing nullptr hands the clock back to its default source.
        ZMiscTools::setClockSource(nullptr);
        ZTouchEmulation::reset();
    }
};

TEST_F(TouchEmulation, ScriptsOfClicksAndDrags)
{
    struct Case {
        const char* what;
        std::vector<Step> script;
        const char* expected;
    };
    // A new press while a release is pending first delivers up1 and the off-screen move. A press
    // within 499 ms of the previous one is preceded by a tap and followed by dbl, but a press that
    // completed a double tap starts none; right-button records, moves with no press and a stray
    // left release reach the game as nothing, and only the key down passes through.
    const Case cases[] = {
        {"a click",
         {{0, Z_EVENT_MOUSE_DOWN, 1, 10, 20}, {100, Z_EVENT_MOUSE_UP, 1, 11, 21}, {110, TICK, 0, 0, 0}, {120, TICK, 0, 0, 0}},
         "touch0(10,20<-1,-1) down1(10,20) move(10,20) touch2(11,21<10,20) up1(11,21) move(-1000,-1000)"},
        {"the release waits for 20 ms of flips",
         {{0, Z_EVENT_MOUSE_DOWN, 1, 5, 5}, {10, Z_EVENT_MOUSE_UP, 1, 5, 5}, {15, TICK, 0, 0, 0}, {19, TICK, 0, 0, 0}},
         "touch0(5,5<-1,-1) down1(5,5) move(5,5) touch2(5,5<5,5)"},
        {"a drag",
         {{0, Z_EVENT_MOUSE_DOWN, 1, 1, 1}, {5, Z_EVENT_MOUSE_MOVE, 0, 2, 3}, {6, Z_EVENT_MOUSE_UP, 1, 2, 3}},
         "touch0(1,1<-1,-1) down1(1,1) move(1,1) touch1(2,3<1,1) move(2,3) touch2(2,3<2,3)"},
        {"two clicks 300 ms apart, the first release still pending",
         {{0, Z_EVENT_MOUSE_DOWN, 1, 7, 7}, {100, Z_EVENT_MOUSE_UP, 1, 7, 7}, {300, Z_EVENT_MOUSE_DOWN, 1, 8, 8}},
         "touch0(7,7<-1,-1) down1(7,7) move(7,7) touch2(7,7<7,7) up1(7,7) move(-1000,-1000) tap(8,8) "
         "touch0(8,8<-1,-1) down1(8,8) move(8,8) dbl"},
        {"presses 499 ms apart tap twice, 500 ms apart do not",
         {{0, Z_EVENT_MOUSE_DOWN, 1, 0, 0}, {499, Z_EVENT_MOUSE_DOWN, 1, 0, 0}, {998, Z_EVENT_MOUSE_DOWN, 1, 0, 0},
          {1498, Z_EVENT_MOUSE_DOWN, 1, 0, 0}},
         "touch0(0,0<-1,-1) down1(0,0) move(0,0) "
         "up1(0,0) move(-1000,-1000) tap(0,0) touch0(0,0<-1,-1) down1(0,0) move(0,0) dbl "
         "up1(0,0) move(-1000,-1000) touch0(0,0<-1,-1) down1(0,0) move(0,0) "
         "up1(0,0) move(-1000,-1000) touch0(0,0<-1,-1) down1(0,0) move(0,0)"},
        {"three presses 300 ms apart tap once, a fourth within 499 ms taps again",
         {{0, Z_EVENT_MOUSE_DOWN, 1, 0, 0}, {300, Z_EVENT_MOUSE_DOWN, 1, 0, 0}, {600, Z_EVENT_MOUSE_DOWN, 1, 0, 0},
          {900, Z_EVENT_MOUSE_DOWN, 1, 0, 0}},
         "touch0(0,0<-1,-1) down1(0,0) move(0,0) "
         "up1(0,0) move(-1000,-1000) tap(0,0) touch0(0,0<-1,-1) down1(0,0) move(0,0) dbl "
         "up1(0,0) move(-1000,-1000) touch0(0,0<-1,-1) down1(0,0) move(0,0) "
         "up1(0,0) move(-1000,-1000) tap(0,0) touch0(0,0<-1,-1) down1(0,0) move(0,0) dbl"},
        {"right button and plain moves never reach the game",
         {{0, Z_EVENT_MOUSE_DOWN, 2, 1, 1}, {1, Z_EVENT_MOUSE_UP, 2, 1, 1}, {2, Z_EVENT_MOUSE_MOVE, 0, 4, 4},
          {3, Z_EVENT_MOUSE_UP, 1, 4, 4}, {4, Z_EVENT_KEY_DOWN, 0, 0, 0}},
         "T6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.script), c.expected) << c.what;
}

TEST_F(TouchEmulation, ARefusedTouchIsNotReplayed)
{
    // The game refuses every event, so it sees only the two touches: there is no replayed down and
    // move, and no delayed up after the 40 ms tick.
    s_answer = false;
    EXPECT_EQ(run({{0, Z_EVENT_MOUSE_DOWN, 1, 3, 4}, {10, Z_EVENT_MOUSE_UP, 1, 3, 4}, {40, TICK, 0, 0, 0}}),
              "touch0(3,4<-1,-1) touch2(3,4<3,4)");
}

TEST_F(TouchEmulation, FocusLossEndsATouchThatIsDown)
{
    run({{0, Z_EVENT_MOUSE_DOWN, 1, 30, 40}, {5, Z_EVENT_MOUSE_MOVE, 0, 31, 41}});
    s_received.clear();
    // The touch ends at the last moved position, and the 25 ms tick then releases it, being over
    // 20.
    ZTouchEmulation::endTouch(game);
    ZTouchEmulation::tick(25, game);
    EXPECT_EQ(s_received, "touch2(31,41<31,41) up1(31,41) move(-1000,-1000) ");
    s_received.clear();
    ZTouchEmulation::endTouch(game);
    EXPECT_EQ(s_received, "") << "no touch down, nothing to end";
}

// The window runs the same rules in its dispatch, focus changes and flips.
TEST_F(TouchEmulation, TheWindowFiltersReplaysAndTicks)
{
    ZWindowGL window{false};
    window.setEventCallback(game);
    window.setTouchEmulation(true);
    s_received.clear();
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    ZNativeEvent native;
    ASSERT_TRUE(ZNativeEventSDL::translate(e, nullptr, 0, &native));
    window.dispatchEvent(native);
    EXPECT_TRUE(ZInput::isLeftButtonDown());
    EXPECT_EQ(s_received.substr(0, 6), "touch0");
    EXPECT_NE(s_received.find("down1"), std::string::npos);
    s_received.clear();
    // Focus loss ends the touch first and still delivers the deactivation event, shown as T14,
    // after it.
    window.onFocusChange(false);
    EXPECT_EQ(s_received.substr(0, 6), "touch2") << s_received;
    EXPECT_NE(s_received.find("T14"), std::string::npos) << "the deactivation still arrives";
    EXPECT_FALSE(ZInput::isLeftButtonDown());
    s_received.clear();
    // The first flip is at clock 0 and the second at 30 ms, which is enough for the delayed up;
    // the position is 0,0 because the zeroed SDL event carried no coordinates.
    window.flipBackBuffer(false);
    s_nowNs = 30 * 1000000u;
    window.flipBackBuffer(false);
    EXPECT_EQ(s_received, "up1(0,0) move(-1000,-1000) ");
    window.setTouchEmulation(false);
}

}  // namespace
