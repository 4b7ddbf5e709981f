// Touch emulation: with it on, the window turns the left mouse button into one finger. Presses,
// drags and releases become Z_EVENT_TOUCH records (began, moved, ended), two begins within
// 499 ms add a Z_EVENT_DOUBLE_TAP, and once the game has accepted a touch the matching mouse
// events are replayed to it; the release comes 20 ms of flips later, followed by a move far off
// the screen, as a finger leaves the glass. Other buttons and plain moves are suppressed.
// Module state on the main thread; the window's dispatch and flip call it.
#pragma once

#include <cstdint>

#include "ZEvent.h"

namespace ZTouchEmulation {

// Before the callback: rewrites the record into its touch form, or cancels it (type 0).
void filterEvent(ZEvent* record, ZEventCallback callback);
// After the callback accepted the record (or when it was cancelled): the mouse replay.
void replayEvent(const ZEvent* record, ZEventCallback callback);
// Once per frame with the milliseconds since the previous flip: the delayed release.
void tick(int64_t elapsed, ZEventCallback callback);
// Focus lost: a touch still down ends as a mouse-up would end it (filtered, delivered, replayed).
void endTouch(ZEventCallback callback);
// Back to the idle state. For tests.
void reset();

}  // namespace ZTouchEmulation
