// The frame's record: each command is the function that replays it, its kind and length in one
// 32-bit word, then its arguments, so that two records compare with one memcmp. Both records
// keep their buffers: a steady frame allocates nothing.
#define ZGL_RECORD_NO_MACROS 1
#include "ZGLRecord.h"

#include <cstring>
#include <vector>

#include "ZGLRedraw.h"

namespace ZGLRecord {
namespace {


struct Recorder {
    bool on = false;
    // The frame's calls so far went to GL, and the rest go as they come.
    bool flushed = false;
    std::vector<uint32_t> frame;
    size_t last = 0;
    // The record of the frame on screen, and whether it stands for an equal next frame: it did
    // not flush, and it left the state as the frame drawn before it did.
    std::vector<uint32_t> shown;
    bool reference = false;
};

Recorder s;

void run(size_t from)
{
    const uint32_t* r = s.frame.data();
    for (size_t i = from; i < s.frame.size(); i += lengthAt(r + i)) {
        replayAt(r + i)(r + i + HEAD);
    }
}

void startFrame()
{
    s.frame.clear();
    s.flushed = false;
    forgetCapabilities();
}

void forgetShown()
{
    s.shown.clear();
    s.reference = false;
}

bool sameAsShown()
{
    return s.frame.size() == s.shown.size() &&
           (s.frame.empty() || std::memcmp(s.frame.data(), s.shown.data(), s.frame.size() * 4) == 0);
}

// The next command at or after i that is not a draw, noting on the way the last value of each
// kind only draws read; false when there are more kinds than can be noted.
bool nextChange(const std::vector<uint32_t>& r, size_t& i, DrawStates& last)
{
    for (; i < r.size(); i += lengthAt(&r[i])) {
        const uint32_t kind = kindAt(&r[i]);
        if (kind == CHANGE)
            return true;
        if (kind == DRAW_STATE && !last.note(&r[i]))
            return false;
    }
    return true;
}

// The frame leaves GL in the state the shown one left it: the same state changes in the same
// order, whatever was drawn between them, and the same last value of each kind only draws read.
// Draws change no state (Mesa keeps the current values, the colour, across array draws), and a
// value only draws read is not read by a change, so where among the draws it was set does not
// matter: a caret drawn in one frame and not in the next leaves the state as it was.
bool leavesStateAsShown()
{
    const std::vector<uint32_t>&a = s.frame, &b = s.shown;
    DrawStates lastA, lastB;
    size_t i = 0, j = 0;
    for (;;) {
        if (!nextChange(a, i, lastA) || !nextChange(b, j, lastB))
            return false;
        if (i == a.size() || j == b.size())
            break;
        if (!sameCommand(&a[i], &b[j]))
            return false;
        i += lengthAt(&a[i]);
        j += lengthAt(&b[j]);
    }
    return i == a.size() && j == b.size() && lastA.same(lastB);
}

} // namespace

bool DrawStates::note(const uint32_t* command)
{
    const Replay replay = replayAt(command);
    int k = 0;
    while (k < n && kind[k] != replay)
        ++k;
    if (k == n) {
        if (n == MAX)
            return false;
        kind[n++] = replay;
    }
    at[k] = command;
    return true;
}

bool DrawStates::same(const DrawStates& other) const
{
    if (n != other.n)
        return false;
    for (int k = 0; k < n; ++k) {
        int m = 0;
        while (m < other.n && other.kind[m] != kind[k])
            ++m;
        if (m == other.n || !sameCommand(at[k], other.at[m]))
            return false;
    }
    return true;
}

uint32_t* append(Replay replay, size_t words, Kind kind)
{
    if (!s.on)
        return nullptr;
    s.last = s.frame.size();
    s.frame.resize(s.last + HEAD + words);
    uint32_t* w = s.frame.data() + s.last;
    std::memcpy(w, &replay, sizeof replay);
    w[HEAD - 1] = uint32_t(HEAD + words) | kind;
    return w + HEAD;
}

void appended()
{
    if (s.flushed)
        run(s.last);
}

void setEnabled(bool on)
{
    if (on == s.on)
        return;
    if (!on)
        flush();
    s.on = on;
    if (!on) {
        restoreArrays();
        releaseCanvas();
    }
    forgetShown();
    startFrame();
}

bool isRecording()
{
    return s.on;
}

void flush()
{
    if (!s.on || s.flushed)
        return;
    s.flushed = true;
    run(0);
}

bool finishFrame(bool mayKeep)
{
    if (!s.on)
        return false;
    const bool same = sameAsShown();
    const bool keep = mayKeep && s.reference && !s.flushed && same;
    if (!keep) {
        // A frame that starts from the shown one's state may be drawn only where it differs.
        Redraw how = Redraw::WHOLE;
        if (mayKeep && s.reference && !s.flushed)
            how = redrawChanged(s.frame, s.shown);
        else
            forgetCanvas();
        if (how != Redraw::DONE && !s.flushed)
            run(0);
        if (how == Redraw::WHOLE_KEPT)
            keepWhole();
        s.reference = !s.flushed && (same || leavesStateAsShown());
        s.frame.swap(s.shown);
    }
    startFrame();
    return keep;
}

void reset()
{
    releaseCanvas();
    setDrawableSize(0, 0);
    forgetShown();
    startFrame();
    forgetArrays();
}

size_t getRecordSize()
{
    return s.frame.size();
}

} // namespace ZGLRecord
