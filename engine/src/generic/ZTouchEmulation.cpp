// Touch emulation's state machine: idle, touch down (began, moved), ended with the mouse
// release pending for 20 ms of flips, idle again. A new begin while a touch is down or its
// release is pending finishes the old touch at once.
#include "ZTouchEmulation.h"

#include <cstring>

#include "ZInput.h"
#include "ZMiscTools.h"

namespace {

// The limit is inclusive: begins 499 ms apart make a double tap, 500 ms apart do not.
const int64_t DOUBLE_TAP_MS = 499;
const int64_t RELEASE_DELAY_MS = 20;
const int64_t OFF_SCREEN = -1000;

// -1 marks "none" for the last position, the last begin time and the release countdown.
struct TouchState {
    bool touchDown = false;
    int64_t lastX = -1, lastY = -1;
    int64_t lastBeginTime = -1;
    int64_t releaseCountdown = -1;
    int64_t releaseX = 0, releaseY = 0;
    // Counted in begin and turned into double clicks by replayEvent.
    int64_t pendingDoubleTaps = 0;
};

TouchState s;

// Sends a zeroed record carrying only type, position and button; the callback's answer is ignored.
void send(ZEventCallback callback, int64_t type, int64_t x, int64_t y, int64_t button)
{
    ZEvent r;
    std::memset(&r, 0, sizeof r);
    r.type = type;
    r.mouseX = x;
    r.mouseY = y;
    r.button = button;
    callback(&r);
}

// The finger leaves: the mouse goes up where the touch ended, then far off the screen.
void release(ZEventCallback callback)
{
    send(callback, Z_EVENT_MOUSE_UP, s.releaseX, s.releaseY, 1);
    send(callback, Z_EVENT_MOUSE_MOVE, OFF_SCREEN, OFF_SCREEN, 1);
}

// Moves the mouse position into the touch fields and zeroes the mouse fields; phase 0 begins, 1
// moves, 2 ends.
void makeTouch(ZEvent* r, int64_t phase, int64_t previousX, int64_t previousY)
{
    int64_t x = r->mouseX, y = r->mouseY;
    r->type = Z_EVENT_TOUCH;
    r->touchPhase = phase;
    r->touchReserved[0] = 1;
    r->touchReserved[1] = 0;
    r->touchReserved[2] = 1;
    r->touchX = x;
    r->touchY = y;
    r->previousTouchX = previousX;
    r->previousTouchY = previousY;
    r->mouseX = 0;
    r->mouseY = 0;
}

void begin(ZEvent* r, ZEventCallback callback)
{
    // Only button 1 starts a touch; any other press is cancelled.
    if (r->button != 1) {
        r->type = Z_EVENT_NONE;
        return;
    }
    int64_t now = ZMiscTools::getTimeMs();
    // An old touch that is down or whose release is pending ends at once: the mouse goes up at
    // releaseX and releaseY, then moves off screen.
    if (s.touchDown || s.releaseCountdown != -1) {
        s.releaseCountdown = -1;
        s.touchDown = false;
        s.lastX = s.lastY = -1;
        release(callback);
    }
    makeTouch(r, 0, -1, -1);
    s.touchDown = true;
    s.lastX = r->touchX;
    s.lastY = r->touchY;
    // A pair of begins uses up the stored time, so a third quick begin starts a new pair. Example:
    // begins at 1000, 1300 and 1500 ms give one tap at 1300, and 1500 is stored.
    if (s.lastBeginTime != -1 && now - s.lastBeginTime <= DOUBLE_TAP_MS) {
        ZEvent tap;
        std::memset(&tap, 0, sizeof tap);
        tap.type = Z_EVENT_DOUBLE_TAP;
        tap.touchX = r->touchX;
        tap.touchY = r->touchY;
        callback(&tap);
        ++s.pendingDoubleTaps;
        s.lastBeginTime = -1;
    } else {
        s.lastBeginTime = now;
    }
}

}  // namespace

void ZTouchEmulation::filterEvent(ZEvent* r, ZEventCallback callback)
{
    switch (r->type) {
    case Z_EVENT_MOUSE_DOWN:
    case Z_EVENT_DOUBLE_CLICK:
        begin(r, callback);
        break;
    case Z_EVENT_MOUSE_MOVE:
        if (!s.touchDown) {
            r->type = Z_EVENT_NONE;
            break;
        }
        makeTouch(r, 1, s.lastX, s.lastY);
        s.lastX = r->touchX;
        s.lastY = r->touchY;
        break;
    case Z_EVENT_MOUSE_UP:
    case Z_EVENT_DEACTIVATED:
        // With no touch down, a stray mouse-up is cancelled and a deactivation passes through
        // unchanged.
        if (!s.touchDown) {
            if (r->type == Z_EVENT_MOUSE_UP)
                r->type = Z_EVENT_NONE;
            break;
        }
        if (r->type == Z_EVENT_MOUSE_UP && r->button != 1) {
            r->type = Z_EVENT_NONE;
            break;
        }
        makeTouch(r, 2, s.lastX, s.lastY);
        s.touchDown = false;
        s.lastX = s.lastY = -1;
        break;
    default:
        break;
    }
}

void ZTouchEmulation::replayEvent(const ZEvent* r, ZEventCallback callback)
{
    if (!callback)
        return;
    // Phase 0 replays a press and a move, phase 1 a move. Phase 2 only arms the countdown, so the
    // release comes later from tick.
    if (r->type == Z_EVENT_TOUCH) {
        if (r->touchPhase == 0)
            send(callback, Z_EVENT_MOUSE_DOWN, r->touchX, r->touchY, 1);
        if (r->touchPhase == 0 || r->touchPhase == 1)
            send(callback, Z_EVENT_MOUSE_MOVE, r->touchX, r->touchY, 0);
        if (r->touchPhase == 2) {
            s.releaseX = r->touchX;
            s.releaseY = r->touchY;
            s.releaseCountdown = RELEASE_DELAY_MS;
        }
    }
    // Taps are flushed here, after any record, at that record's touch position. A null callback
    // returns above, so the count is kept.
    for (; s.pendingDoubleTaps > 0; --s.pendingDoubleTaps)
        send(callback, Z_EVENT_DOUBLE_CLICK, r->touchX, r->touchY, 1);
}

void ZTouchEmulation::tick(int64_t elapsed, ZEventCallback callback)
{
    if (s.releaseCountdown == -1)
        return;
    // Example: a countdown of 20 with frames of 16 and 16 ms leaves 4, then the second frame
    // releases.
    if (s.releaseCountdown > elapsed) {
        s.releaseCountdown -= elapsed;
        return;
    }
    s.releaseCountdown = -1;
    if (callback)
        release(callback);
}

// Filtering turns the mouse-up into a phase-2 record; it is replayed, arming the delayed release,
// only if the callback accepts it.
void ZTouchEmulation::endTouch(ZEventCallback callback)
{
    if (!s.touchDown || !callback)
        return;
    ZEvent r;
    std::memset(&r, 0, sizeof r);
    r.type = Z_EVENT_MOUSE_UP;
    r.button = 1;
    r.mouseX = s.lastX;
    r.mouseY = s.lastY;
    filterEvent(&r, callback);
    ZInput::setTouchState(r.touchX, r.touchY, r.touchPhase);
    if (callback(&r))
        replayEvent(&r, callback);
}

void ZTouchEmulation::reset()
{
    s = TouchState();
}
