// Presses of keys and buttons as the frames show them. Edges from the event stream are shown
// as they come, except that a press no read has seen yet stays down until the frame ends, and
// a press shows only after a frame that showed its input up (or it would make no edge):
// presses that come faster wait in a short queue and show one at a time. Every press
// keeps the pointer position it was made at (and its release the one it was let go at), so
// the frame that shows a button's edge can answer with that position.
#pragma once

#include <cstdint>

namespace ZInputPresses {

// Inputs 0-255 are key codes, BUTTON_BASE + 1..3 the mouse buttons.
const int32_t BUTTON_BASE = 256;
const int32_t INPUT_COUNT = BUTTON_BASE + 4;
// Presses beyond this many waiting are dropped, with their releases: a burst of clicks does
// not keep acting for seconds.
const int32_t MAX_WAITING = 8;

// Everything up, nothing waiting.
void reset();
// An event: the input went down or up with the pointer at x, y (window pixels, y up). Repeats
// of a held key and releases of what is not down are ignored.
void change(int32_t input, bool down, int64_t x, int64_t y);
// What the frame shows; the read lets the next edge of the input show at once.
bool read(int32_t input);
// The pointer position of the frame's last shown button edge; false when none was shown since
// the frame began (or since forgetPosition).
bool framePosition(int64_t* x, int64_t* y);
void forgetPosition();
// The frame's reads are over: held releases and the next waiting presses are shown.
void endFrame();
// Drops every press no frame has acted on: the waiting ones and those shown only in this frame.
void dropUnactedPresses();
// The input's press is taken by its caller: unless it is down again, nothing of it is shown.
void forget(int32_t input);
// Whether the input is down as the last event left it.
bool isDown(int32_t input);

} // namespace ZInputPresses
