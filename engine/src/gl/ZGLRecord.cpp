// The frame's record: each command is the function that replays it, its kind and length in one
// 32-bit word, then its arguments, so that two records compare with one memcmp. Both records
// keep their buffers: a steady frame allocates nothing.
#define ZGL_RECORD_NO_MACROS 1
#include "ZGLRecord.h"

#include <cstring>
#include <vector>

namespace ZGLRecord {
namespace {

// Words before a command's arguments: its replay function, then its kind and length.
const size_t HEAD = sizeof(Replay) / 4 + 1;
const uint32_t KINDS = DRAW | DRAW_STATE;
// Values only draws read that two records may leave differently: no more are compared at once.
const int MAX_DRAW_STATES = 8;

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

size_t lengthAt(const std::vector<uint32_t>& r, size_t i)
{
    return r[i + HEAD - 1] & ~KINDS;
}

void run(size_t from)
{
    const uint32_t* r = s.frame.data();
    for (size_t i = from; i < s.frame.size(); i += lengthAt(s.frame, i)) {
        Replay replay;
        std::memcpy(&replay, r + i, sizeof replay);
        replay(r + i + HEAD);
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
struct DrawStates {
    Replay kind[MAX_DRAW_STATES];
    size_t at[MAX_DRAW_STATES];
    int n = 0;
};

bool nextChange(const std::vector<uint32_t>& r, size_t& i, DrawStates& last)
{
    for (; i < r.size(); i += lengthAt(r, i)) {
        const uint32_t kind = r[i + HEAD - 1] & KINDS;
        if (kind == CHANGE)
            return true;
        if (kind != DRAW_STATE)
            continue;
        Replay replay;
        std::memcpy(&replay, &r[i], sizeof replay);
        int k = 0;
        while (k < last.n && last.kind[k] != replay)
            ++k;
        if (k == last.n) {
            if (last.n == MAX_DRAW_STATES)
                return false;
            last.kind[last.n++] = replay;
        }
        last.at[k] = i;
    }
    return true;
}

bool sameCommand(const std::vector<uint32_t>& a, size_t i, const std::vector<uint32_t>& b, size_t j)
{
    return a[i + HEAD - 1] == b[j + HEAD - 1] && std::memcmp(&a[i], &b[j], lengthAt(a, i) * 4) == 0;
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
        if (!sameCommand(a, i, b, j))
            return false;
        i += lengthAt(a, i);
        j += lengthAt(b, j);
    }
    if (i != a.size() || j != b.size() || lastA.n != lastB.n)
        return false;
    for (int k = 0; k < lastA.n; ++k) {
        int m = 0;
        while (m < lastB.n && lastB.kind[m] != lastA.kind[k])
            ++m;
        if (m == lastB.n || !sameCommand(a, lastA.at[k], b, lastB.at[m]))
            return false;
    }
    return true;
}

} // namespace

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
    if (!on)
        restoreArrays();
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
        if (!s.flushed)
            run(0);
        s.reference = !s.flushed && (same || leavesStateAsShown());
        s.frame.swap(s.shown);
    }
    startFrame();
    return keep;
}

void reset()
{
    forgetShown();
    startFrame();
    forgetArrays();
}

size_t getRecordSize()
{
    return s.frame.size();
}

} // namespace ZGLRecord
