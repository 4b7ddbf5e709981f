// FB_StillFrames: the settle and refresh counts in front of the window's keepShownFrame.
#include "FB_StillFrames.h"

#include "ZWindow.h"

namespace {

int32_t s_settled = 0;
int32_t s_kept = 0;
int32_t s_interval = 1;

} // namespace

namespace FB_StillFrames {

bool keepFrame(ZWindow* window, int32_t interval)
{
    // A new interval starts settling over. Example with interval 60: after 30 settle calls it
    // keeps 59 frames, draws the 60th, then keeps again; interval 4 keeps 3 and draws 1.
    if (!window || interval <= 1 || interval != s_interval) {
        s_interval = interval;
        s_settled = 0;
        s_kept = 0;
        return false;
    }
    if (s_settled < SETTLE_FRAMES) {
        ++s_settled;
        return false;
    }
    if (s_kept + 1 >= interval) {
        s_kept = 0;
        return false;
    }
    // A refused keep, meaning an event arrived, restarts settling.
    if (!window->keepShownFrame()) {
        s_settled = 0;
        s_kept = 0;
        return false;
    }
    ++s_kept;
    return true;
}

void reset()
{
    s_settled = 0;
    s_kept = 0;
    s_interval = 1;
}

} // namespace FB_StillFrames
