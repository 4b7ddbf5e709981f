// The mouse snapshot: edges against the previous frame that every asker sees alike, clicks
// between two polls, and the any-key-or-click test built on it.
#include "FB_Mouse.h"

#include <gtest/gtest.h>

#include "FB_EscapeKey.h"
#include "FB_Modules.h"
#include "FB_UtilsScreen.h"
#include "ShellClock.h"
#include "ZInput.h"

namespace {

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Buttons are cleared before the modules start, so the first poll begins with both up.
        setButtons(false, false);
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::MOUSE | FB_Modules::ESCAPE_KEY;
        ASSERT_TRUE(FB_Modules::start(setup));
        // This poll gives the first test frame a previous frame to compare with.
        FB_Mouse::poll();
    }
    void TearDown() override
    {
        setButtons(false, false);
        for (int key = 0; key < 256; ++key)
            ZInput::setKeyState(key, false);
        // A press let go before any poll read it is latched until frames end.
        ZInput::endFrame();
        ZInput::endFrame();
        // Stopping the modules lets each test start them fresh.
        FB_Modules::stop();
    }
    static void setButtons(bool left, bool right)
    {
        // Button 1 is read as the left button and 2 as the right.
        ZInput::setButtonState(1, left);
        ZInput::setButtonState(2, right);
    }
    void frame()
    {
        // Each frame ticks the clock, then polls the mouse, then updates the Escape watcher, so
        // clicks and Escape are read in the same frame.
        m_clock.frame();
        FB_Mouse::poll();
        FB_EscapeKey::update();
    }
    ShellClock m_clock{20};
};

} // namespace

TEST_F(MouseTest, EdgesCompareWithThePreviousFrame)
{
    struct Step {
        bool left, right;
        // Pressed shows only in the first frame down and released only in the first frame up; the
        // buttons change in turn to show that each edge is tracked per button.
        bool leftDown, leftPressed, leftReleased, rightDown, rightPressed, rightReleased;
    } steps[] = {
        {true, false, true, true, false, false, false, false},
        {true, true, true, false, false, true, true, false},
        {false, true, false, false, true, true, false, false},
        {false, false, false, false, false, false, false, true},
        {false, false, false, false, false, false, false, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        setButtons(s.left, s.right);
        frame();
        EXPECT_EQ(s.leftDown, FB_Mouse::isLeftDown());
        EXPECT_EQ(s.leftPressed, FB_Mouse::leftPressed());
        EXPECT_EQ(s.leftReleased, FB_Mouse::leftReleased());
        // Asked again in the same frame: nothing is consumed.
        EXPECT_EQ(s.leftReleased, FB_Mouse::leftReleased());
        EXPECT_EQ(s.rightDown, FB_Mouse::isRightDown());
        EXPECT_EQ(s.rightPressed, FB_Mouse::rightPressed());
        EXPECT_EQ(s.rightReleased, FB_Mouse::rightReleased());
    }
}

TEST_F(MouseTest, ClickBetweenTwoPollsCountsOnce)
{
    // Both changes land before one poll: the press is seen in this frame and the release only
    // after endFrame.
    setButtons(true, false);
    setButtons(false, false);
    frame();
    EXPECT_TRUE(FB_Mouse::leftPressed());
    EXPECT_FALSE(FB_Mouse::leftReleased());
    // The window's flip ends the frame: the release shows in the next one.
    ZInput::endFrame();
    frame();
    EXPECT_FALSE(FB_Mouse::leftPressed());
    EXPECT_TRUE(FB_Mouse::leftReleased());
    ZInput::endFrame();
    frame();
    EXPECT_FALSE(FB_Mouse::leftPressed());
    EXPECT_FALSE(FB_Mouse::leftReleased());
}

TEST_F(MouseTest, CursorFallsBackToTheShapeSetLast)
{
    // A freshly started mouse reports the arrow.
    EXPECT_EQ(FB_CURSOR_ARROW, FB_Mouse::getCursorKind());
    FB_Mouse::setHandCursor();
    EXPECT_EQ(FB_CURSOR_HAND, FB_Mouse::getCursorKind());
    FB_Mouse::setCrosshairCursor();
    EXPECT_EQ(FB_CURSOR_CROSSHAIR, FB_Mouse::getCursorKind());
    FB_Mouse::setArrowCursor();
    EXPECT_EQ(FB_CURSOR_ARROW, FB_Mouse::getCursorKind());
}

TEST_F(MouseTest, AnyKeyOrClickCountsTheSkippingInputs)
{
    struct Case {
        int key;
        bool counts;
    } cases[] = {
        {Z_KEY_RETURN, true}, {Z_KEY_LEFT, true},  {Z_KEY_SPACE, true},    {Z_KEY_RCONTROL, true},
        {Z_KEY_BACKSPACE, true}, {Z_KEY_TAB, true}, {Z_KEY_A, true},        {Z_KEY_Z, true},
        {Z_KEY_5, true},      {Z_KEY_KEYPAD9, true}, {Z_KEY_F1, false},     {Z_KEY_F12, false},
        {Z_KEY_ESCAPE, false}, {Z_KEY_KEYPAD_MULTIPLY, false}, {Z_KEY_PERIOD, false}, {Z_KEY_PAGEDOWN, false},
    };
    // An empty frame first: nothing held must not count.
    frame();
    EXPECT_FALSE(isAnyKeyOrClick());
    // Each case releases its key and runs a frame, so the next case starts with nothing held.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ZInput::setKeyState(c.key, true);
        frame();
        EXPECT_EQ(c.counts, isAnyKeyOrClick());
        ZInput::setKeyState(c.key, false);
        frame();
    }
}

TEST_F(MouseTest, ClickCountsBeforeEscapeAndLeavesItsReleaseForTheNextAsker)
{
    // Escape and the left button go down together, so the next frame releases both at once.
    ZInput::setKeyState(Z_KEY_ESCAPE, true);
    setButtons(true, false);
    frame();
    EXPECT_FALSE(isAnyKeyOrClick()); // held Escape and a press do not count
    ZInput::setKeyState(Z_KEY_ESCAPE, false);
    setButtons(false, false);
    frame();
    // The click release counts first, which leaves Escape's release unread for the next asker.
    EXPECT_TRUE(isAnyKeyOrClick());
    EXPECT_TRUE(FB_EscapeKey::wasReleased());

    // Alone, the Escape release counts and is consumed.
    ZInput::setKeyState(Z_KEY_ESCAPE, true);
    frame();
    ZInput::setKeyState(Z_KEY_ESCAPE, false);
    frame();
    // With no click, isAnyKeyOrClick reads Escape's release itself, so the later asker sees none.
    EXPECT_TRUE(isAnyKeyOrClick());
    EXPECT_FALSE(FB_EscapeKey::wasReleased());
    // A right-button release counts too.
    setButtons(false, true);
    frame();
    setButtons(false, false);
    frame();
    EXPECT_TRUE(isAnyKeyOrClick());
}
