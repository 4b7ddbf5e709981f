// The mouse in full screen on a real X server whose shape differs from the game's (the test
// command starts its own Xvfb, 1280 x 1024 or 1600 x 900): the game is scaled between bars,
// and pointer moves and clicks made with xdotool must land in the game where they point.
#include <gtest/gtest.h>

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "RunCommand.h"
#include "ZFactory.h"
#include "ZInput.h"
#include "ZWindowGL.h"

namespace {

std::vector<ZEvent> g_events;

bool record(ZEvent* e)
{
    g_events.push_back(*e);
    return true;
}

struct Point {
    int x, y;
};

Point settle(ZWindow* window);

// Moves the pointer to a screen pixel and pumps until the game's cursor stops changing.
Point moveTo(ZWindow* window, int x, int y)
{
    EXPECT_EQ(0, runCommand({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)}));
    return settle(window);
}

// Moves the pointer by a step, as a mouse does (not to a place, as a tablet does).
Point moveBy(ZWindow* window, int dx, int dy)
{
    EXPECT_EQ(0, runCommand({"xdotool", "mousemove_relative", "--", std::to_string(dx), std::to_string(dy)}));
    return settle(window);
}

// Pumps until the game's cursor stops changing; where it is then.
Point settle(ZWindow* window)
{
    Point last = {-100000, -100000};
    for (int i = 0, still = 0; i < 300 && still < 5; ++i) {
        window->processEvents();
        Point now = {ZInput::getMouseX(), ZInput::getMouseY()};
        still = now.x == last.x && now.y == last.y ? still + 1 : 0;
        last = now;
        SDL_Delay(10);
    }
    return last;
}

// The game pixel a screen pixel shows, from the bars and the scale (the drawing area is the
// game scaled to the screen's height or width, centred).
Point expectedAt(int sw, int sh, int x, int y)
{
    const double scale = (double)sw / sh >= 800.0 / 600.0 ? sh / 600.0 : sw / 800.0;
    const int aw = (int)(800 * scale), ah = (int)(600 * scale);
    const int ox = (sw - aw) / 2, oy = (sh - ah) / 2;
    auto clamp = [](int v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; };
    return {clamp((int)((x - ox) / scale), 799), clamp((int)((y - oy) / scale), 599)};
}

class FullScreenMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = static_cast<ZWindowGL*>(ZFactory::createWindow(Z_RENDERER_OPENGL, false));
        window->setAspectCorrection(true);
        ASSERT_TRUE(window->createGameWindow(800, 600, 32, false, "Finbolt full-screen mouse", nullptr));
        ASSERT_TRUE(window->fullScreen);
        ASSERT_TRUE(window->barsActive) << "the screen must differ from the game's shape";
        window->setEventCallback(record);
        SDL_DisplayMode mode;
        ASSERT_EQ(0, SDL_GetDesktopDisplayMode(0, &mode));
        sw = mode.w;
        sh = mode.h;
        window->processEvents();
    }
    void TearDown() override { delete window; }

    ZWindowGL* window = nullptr;
    int sw = 0, sh = 0;
};

} // namespace

TEST_F(FullScreenMouse, MovesLandWhereThePointerIsThroughTheScalingAndStayOffTheBars)
{
    const Point targets[] = {
        {sw / 2, sh / 2},          // the middle
        {sw / 4, sh / 3},          // off centre
        {sw - 1, sh - 1},          // the bottom right corner: on a bar, or the last game pixel
        {0, 0},                    // the top left corner
        {sw / 2 + 37, sh / 2 - 51}, // anywhere
    };
    for (const Point& t : targets) {
        const Point got = moveTo(window, t.x, t.y);
        const Point want = expectedAt(sw, sh, t.x, t.y);
        EXPECT_NEAR(want.x, got.x, 1) << "screen " << t.x << "," << t.y;
        EXPECT_NEAR(want.y, got.y, 1) << "screen " << t.x << "," << t.y;
    }
}

TEST_F(FullScreenMouse, AClickLandsWhereItPointsAndCounts)
{
    const Point targets[] = {{sw / 3, sh / 2}, {sw * 3 / 4, sh / 4}};
    for (const Point& t : targets) {
        g_events.clear();
        ASSERT_EQ(0, runCommand({"xdotool", "mousemove", "--sync", std::to_string(t.x), std::to_string(t.y), "click",
                                 "1"}));
        const ZEvent* down = nullptr;
        for (int i = 0; i < 300 && !down; ++i) {
            window->processEvents();
            for (const ZEvent& e : g_events)
                if (e.type == Z_EVENT_MOUSE_DOWN && !down)
                    down = &e;
            SDL_Delay(10);
        }
        ASSERT_NE(nullptr, down);
        // Both halves of the click may have come in one pump: the frame still sees it.
        const bool leftSeen = ZInput::isLeftButtonDown();
        const Point want = expectedAt(sw, sh, t.x, t.y);
        EXPECT_EQ(1, down->button);
        EXPECT_NEAR(want.x, down->mouseX, 1) << "screen " << t.x << "," << t.y;
        EXPECT_NEAR(want.y, down->mouseY, 1) << "screen " << t.x << "," << t.y;
        EXPECT_TRUE(leftSeen);
        window->flipBackBuffer(false);
        for (int i = 0; i < 50 && ZInput::isLeftButtonDown(); ++i) {
            window->processEvents();
            SDL_Delay(10);
        }
        EXPECT_FALSE(ZInput::isLeftButtonDown());
        window->flipBackBuffer(false);
    }
}

TEST_F(FullScreenMouse, TheCursorKeepsItsPlaceAcrossSwitchesAndFollowsThePointerAfter)
{
    // Windowed: the game's cursor at a point of the window.
    ASSERT_TRUE(window->setFullScreen(false));
    ZInput::setMousePosition(200, 150);
    window->processEvents();
    // Into full screen again: the cursor stays at that game point, and the next move goes on
    // from wherever the pointer is sent.
    ASSERT_TRUE(window->setFullScreen(true));
    window->processEvents();
    EXPECT_NEAR(200, ZInput::getMouseX(), 1);
    EXPECT_NEAR(150, ZInput::getMouseY(), 1);
    const Point got = moveTo(window, sw / 2 + 10, sh / 2 + 10);
    const Point want = expectedAt(sw, sh, sw / 2 + 10, sh / 2 + 10);
    EXPECT_NEAR(want.x, got.x, 1);
    EXPECT_NEAR(want.y, got.y, 1);
}

// The pointer pushed from the game area towards a bar and brought back by a few pixels: the
// cursor moves with that first step back, since the pointer never went onto the bar.
TEST_F(FullScreenMouse, ThePointerStaysOnTheGameAreaSoTheCursorMovesAtOnce)
{
    const double scale = (double)sw / sh >= 800.0 / 600.0 ? sh / 600.0 : sw / 800.0;
    const int ox = (sw - (int)(800 * scale)) / 2, oy = (sh - (int)(600 * scale)) / 2;
    const bool sideBars = ox > 0;
    ASSERT_GT(sideBars ? ox : oy, 20) << "bars wider than the step back";
    if (sideBars)
        moveTo(window, ox + 10, sh / 2);
    else
        moveTo(window, sw / 2, oy + 10);
    const Point edge = sideBars ? moveBy(window, -150, 0) : moveBy(window, 0, -150);
    EXPECT_EQ(0, sideBars ? edge.x : edge.y);
    const Point back = sideBars ? moveBy(window, 20, 0) : moveBy(window, 0, 20);
    // 20 pixels are 12 or 13 game pixels (more where the server speeds the pointer up); a
    // pointer left on the bar would bring the cursor back by less than 6.
    EXPECT_GE(sideBars ? back.x : back.y, 10) << "the cursor stood still while the pointer crossed the bar";
}

// A kept frame shows the last picture as it was swapped: after a full-screen switch or a size
// change it must be drawn again, even when no event has come in since.
TEST_F(FullScreenMouse, NoFrameIsKeptAcrossASwitch)
{
    bool kept = false;
    for (int i = 0; i < 60 && !kept; ++i) {
        window->flipBackBuffer(false);
        kept = window->wasFrameKept();
    }
    if (!kept)
        GTEST_SKIP() << "the display kept sending events";
    ASSERT_TRUE(window->setFullScreen(false));
    window->flipBackBuffer(false);
    EXPECT_FALSE(window->wasFrameKept()) << "the first frame windowed";
    ASSERT_TRUE(window->setFullScreen(true));
    window->flipBackBuffer(false);
    EXPECT_FALSE(window->wasFrameKept()) << "the first frame in full screen again";
}
