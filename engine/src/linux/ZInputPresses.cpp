// Presses of keys and buttons as the frames show them: what each input shows, and a short
// queue of the presses that came too fast to show at once.
#include "ZInputPresses.h"

namespace {

struct Input {
    bool down = false;           // as the last event left it
    bool shown = false;          // what reads answer
    bool shownLastFrame = false; // what the last ended frame showed
    bool unread = false;         // shown has changed and no read has seen it yet
    bool freshPress = false;     // shown went down since the frame began
    bool releaseWaits = false;   // the shown press was let go while unread
    int64_t releaseX = 0, releaseY = 0;
};

struct Press {
    int32_t input = 0;
    int64_t x = 0, y = 0;
    bool released = false;
    int64_t releaseX = 0, releaseY = 0;
};

Input g_inputs[ZInputPresses::INPUT_COUNT];
Press g_waiting[ZInputPresses::MAX_WAITING];
int32_t g_waitingCount = 0;
bool g_hasPosition = false;
int64_t g_x = 0, g_y = 0;

bool valid(int32_t input) { return input >= 0 && input < ZInputPresses::INPUT_COUNT; }

void show(int32_t input, bool down, int64_t x, int64_t y)
{
    Input& in = g_inputs[input];
    in.shown = down;
    in.unread = true;
    if (down)
        in.freshPress = true;
    if (input > ZInputPresses::BUTTON_BASE) {
        g_hasPosition = true;
        g_x = x;
        g_y = y;
    }
}

// A press can show now unless the input shows one already, or the last frame showed it down
// (without a frame of "up" between, the press would make no edge).
bool canShowPress(const Input& in) { return !in.shown && !in.shownLastFrame; }

// The latest waiting press of the input, or null.
Press* lastWaiting(int32_t input)
{
    for (int32_t i = g_waitingCount - 1; i >= 0; --i) {
        if (g_waiting[i].input == input)
            return &g_waiting[i];
    }
    return nullptr;
}

void removeWaiting(int32_t from, int32_t count)
{
    for (int32_t i = from; i + count < g_waitingCount; ++i)
        g_waiting[i] = g_waiting[i + count];
    g_waitingCount -= count;
}

void press(int32_t input, int64_t x, int64_t y)
{
    // No press overtakes a waiting one of its input; other inputs do not wait for it.
    if (!lastWaiting(input) && canShowPress(g_inputs[input])) {
        show(input, true, x, y);
        return;
    }
    if (g_waitingCount == ZInputPresses::MAX_WAITING)
        return; // dropped; its release finds no press to end
    Press& p = g_waiting[g_waitingCount++];
    p = Press();
    p.input = input;
    p.x = x;
    p.y = y;
}

void release(int32_t input, int64_t x, int64_t y)
{
    if (Press* p = lastWaiting(input)) {
        if (!p->released) {
            p->released = true;
            p->releaseX = x;
            p->releaseY = y;
        }
        return;
    }
    Input& in = g_inputs[input];
    if (!in.shown || in.releaseWaits)
        return; // the release of a dropped press
    // A press no read has seen stays shown until the frame ends.
    if (!in.unread) {
        show(input, false, x, y);
        return;
    }
    in.releaseWaits = true;
    in.releaseX = x;
    in.releaseY = y;
}

} // namespace

namespace ZInputPresses {

void reset()
{
    for (Input& in : g_inputs)
        in = Input();
    g_waitingCount = 0;
    g_hasPosition = false;
}

void change(int32_t input, bool down, int64_t x, int64_t y)
{
    if (!valid(input) || g_inputs[input].down == down)
        return;
    g_inputs[input].down = down;
    if (down)
        press(input, x, y);
    else
        release(input, x, y);
}

bool read(int32_t input)
{
    if (!valid(input))
        return false;
    g_inputs[input].unread = false;
    return g_inputs[input].shown;
}

bool framePosition(int64_t* x, int64_t* y)
{
    if (!g_hasPosition)
        return false;
    *x = g_x;
    *y = g_y;
    return true;
}

void forgetPosition() { g_hasPosition = false; }

void endFrame()
{
    g_hasPosition = false;
    for (Input& in : g_inputs) {
        in.shownLastFrame = in.shown;
        in.unread = false;
        in.freshPress = false;
    }
    for (int32_t i = 0; i < INPUT_COUNT; ++i) {
        Input& in = g_inputs[i];
        if (in.releaseWaits) {
            in.releaseWaits = false;
            show(i, false, in.releaseX, in.releaseY);
        }
    }
    // The first waiting press of each input that can show.
    for (int32_t i = 0; i < g_waitingCount;) {
        const Press p = g_waiting[i];
        if (!canShowPress(g_inputs[p.input])) {
            ++i;
            continue;
        }
        removeWaiting(i, 1);
        show(p.input, true, p.x, p.y);
        if (p.released) {
            g_inputs[p.input].releaseWaits = true;
            g_inputs[p.input].releaseX = p.releaseX;
            g_inputs[p.input].releaseY = p.releaseY;
        }
    }
}

void dropUnactedPresses()
{
    g_waitingCount = 0;
    g_hasPosition = false;
    for (Input& in : g_inputs) {
        if (in.freshPress) {
            in.shown = false;
            in.unread = false;
            in.freshPress = false;
            in.releaseWaits = false;
        }
    }
}

void forget(int32_t input)
{
    if (!valid(input) || g_inputs[input].down)
        return;
    Input& in = g_inputs[input];
    in.shown = false;
    in.shownLastFrame = false;
    in.unread = false;
    in.freshPress = false;
    in.releaseWaits = false;
    for (int32_t i = g_waitingCount - 1; i >= 0; --i) {
        if (g_waiting[i].input == input)
            removeWaiting(i, 1);
    }
}

bool isDown(int32_t input) { return valid(input) && g_inputs[input].down; }

} // namespace ZInputPresses
