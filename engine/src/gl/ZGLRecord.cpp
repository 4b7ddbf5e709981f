// The frame's record: each command is the function that replays it, the command's length in
// 32-bit words, then its arguments, so that two records compare with one memcmp. Both records
// keep their buffers: a steady frame allocates nothing.
#define ZGL_RECORD_NO_MACROS 1
#include "ZGLRecord.h"

#include <cstring>
#include <vector>

namespace ZGLRecord {
namespace {

// Words before a command's arguments: its replay function, then its length.
const size_t HEAD = sizeof(Replay) / 4 + 1;

struct Recorder {
    bool on = false;
    // The frame's calls so far went to GL, and the rest go as they come.
    bool flushed = false;
    std::vector<uint32_t> frame;
    size_t last = 0;
    // The record of the frame on screen, and whether it stands for an equal next frame: it did
    // not flush, and its record equals the one drawn before it.
    std::vector<uint32_t> shown;
    bool reference = false;
};

Recorder s;

void run(size_t from)
{
    const uint32_t* r = s.frame.data();
    for (size_t i = from; i < s.frame.size(); i += r[i + HEAD - 1]) {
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

} // namespace

uint32_t* append(Replay replay, size_t words)
{
    if (!s.on)
        return nullptr;
    s.last = s.frame.size();
    s.frame.resize(s.last + HEAD + words);
    uint32_t* w = s.frame.data() + s.last;
    std::memcpy(w, &replay, sizeof replay);
    w[HEAD - 1] = uint32_t(HEAD + words);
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
        s.reference = !s.flushed && same;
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
