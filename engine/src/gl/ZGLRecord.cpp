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

// The frame leaves GL in the state the shown one left it: the same commands in the same order,
// but for what the draws draw and values only draws read, whose last ones must agree. Mesa keeps
// the current values (the colour) across array draws.
bool leavesStateAsShown()
{
    const std::vector<uint32_t>&a = s.frame, &b = s.shown;
    Replay differing[MAX_DRAW_STATES];
    int n = 0;
    size_t i = 0, j = 0;
    for (; i < a.size() && j < b.size(); i += lengthAt(a, i), j += lengthAt(b, j)) {
        const uint32_t head = a[i + HEAD - 1];
        const uint32_t kind = head & KINDS;
        if (std::memcmp(&a[i], &b[j], (HEAD - 1) * 4) != 0 || kind != (b[j + HEAD - 1] & KINDS))
            return false;
        if (kind == DRAW)
            continue;
        const bool same = head == b[j + HEAD - 1] &&
                          std::memcmp(&a[i + HEAD], &b[j + HEAD], (lengthAt(a, i) - HEAD) * 4) == 0;
        if (kind == CHANGE && !same)
            return false;
        if (kind == DRAW_STATE) {
            Replay replay;
            std::memcpy(&replay, &a[i], sizeof replay);
            int k = 0;
            while (k < n && differing[k] != replay)
                ++k;
            if (same && k < n) {
                differing[k] = differing[--n];
            } else if (!same && k == n) {
                if (n == MAX_DRAW_STATES)
                    return false;
                differing[n++] = replay;
            }
        }
    }
    return n == 0 && i == a.size() && j == b.size();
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
