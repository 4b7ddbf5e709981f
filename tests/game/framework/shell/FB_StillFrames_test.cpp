// Still screens: frames are drawn while the screen moves, for a settling time after it stops
// or after any event, once in every refresh period, and kept otherwise.
#include <gtest/gtest.h>

#include "FB_StillFrames.h"
#include "engine/window/FakeWindow.h"

namespace {

class KeepingWindow : public FakeWindow {
public:
    bool agree = true;
    int asked = 0;
    bool keepShownFrame() override
    {
        ++asked;
        return agree;
    }
};

// Frames drawn (not kept) out of count with the state still or not.
int drawnOf(KeepingWindow& window, int count, bool still)
{
    int drawn = 0;
    for (int i = 0; i < count; ++i)
        drawn += !FB_StillFrames::keepFrame(&window, still);
    return drawn;
}

} // namespace

TEST(StillFrames, SettleKeepRefreshAndWake)
{
    using namespace FB_StillFrames;
    KeepingWindow window;
    reset();
    EXPECT_EQ(10, drawnOf(window, 10, false));
    EXPECT_EQ(0, window.asked) << "a moving screen never asks";
    EXPECT_EQ(SETTLE_FRAMES, drawnOf(window, SETTLE_FRAMES, true));
    EXPECT_EQ(3, drawnOf(window, REFRESH_FRAMES * 3, true)) << "one refresh per period";

    // An event since the last frame shown: the window refuses, the frame is drawn and the
    // screen settles again.
    window.agree = false;
    EXPECT_EQ(1, drawnOf(window, 1, true));
    window.agree = true;
    EXPECT_EQ(SETTLE_FRAMES, drawnOf(window, SETTLE_FRAMES, true));
    EXPECT_EQ(0, drawnOf(window, 5, true));

    // Moving again restarts the settling.
    EXPECT_EQ(1, drawnOf(window, 1, false));
    EXPECT_EQ(SETTLE_FRAMES, drawnOf(window, SETTLE_FRAMES, true));
    EXPECT_FALSE(keepFrame(nullptr, true)) << "no window: always drawn";
}
