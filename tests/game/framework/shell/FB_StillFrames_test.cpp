// Still screens: frames are drawn while the screen moves, for a settling time after it stops,
// after any event or when its interval changes, once in every interval, and kept otherwise.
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

// Frames drawn (not kept) out of count at the interval.
int drawnOf(KeepingWindow& window, int count, int32_t interval)
{
    int drawn = 0;
    for (int i = 0; i < count; ++i)
        drawn += !FB_StillFrames::keepFrame(&window, interval);
    return drawn;
}

} // namespace

TEST(StillFrames, SettleKeepRefreshAndWake)
{
    using namespace FB_StillFrames;
    KeepingWindow window;
    reset();
    EXPECT_EQ(10, drawnOf(window, 10, 1));
    EXPECT_EQ(0, window.asked) << "a moving screen never asks";
    EXPECT_EQ(SETTLE_FRAMES, drawnOf(window, SETTLE_FRAMES, STILL_INTERVAL));
    EXPECT_EQ(3, drawnOf(window, STILL_INTERVAL * 3, STILL_INTERVAL)) << "one frame per interval";

    // A slow screen: settles again, then one frame in four.
    EXPECT_EQ(SETTLE_FRAMES, drawnOf(window, SETTLE_FRAMES, SLOW_INTERVAL));
    EXPECT_EQ(10, drawnOf(window, SLOW_INTERVAL * 10, SLOW_INTERVAL));

    // An event since the last frame shown: the window refuses, the frame is drawn and the
    // screen settles again.
    EXPECT_EQ(SETTLE_FRAMES + 1, drawnOf(window, SETTLE_FRAMES + 1, STILL_INTERVAL)) << "the change draws too";
    window.agree = false;
    EXPECT_EQ(1, drawnOf(window, 1, STILL_INTERVAL));
    window.agree = true;
    EXPECT_EQ(SETTLE_FRAMES, drawnOf(window, SETTLE_FRAMES, STILL_INTERVAL));
    EXPECT_EQ(0, drawnOf(window, 5, STILL_INTERVAL));

    // Moving again restarts the settling.
    EXPECT_EQ(1, drawnOf(window, 1, 1));
    EXPECT_EQ(SETTLE_FRAMES, drawnOf(window, SETTLE_FRAMES, STILL_INTERVAL));
    EXPECT_FALSE(keepFrame(nullptr, STILL_INTERVAL)) << "no window: always drawn";
}
