// The output of openal-soft recorded through its `wave` backend, for tests that listen to what
// was really played: the configuration that sends the output to a file (pointed to by
// ALSOFT_CONF), how far the recording has got while it runs, the file read back, the measures
// the sound tests need (silent stretches, steps, how the output ended), and where known music
// tracks play in it, so that what else was played can be told from the music.
#pragma once

#include "AudioLevels.h"
#include "ReadFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace WaveRecording {

// Writes an alsoft.conf at confPath that records stereo 32-bit float at `rate` into wavePath.
inline bool writeConfig(const std::string& confPath, const std::string& wavePath, int rate)
{
    FILE* f = std::fopen(confPath.c_str(), "w");
    if (!f)
        return false;
    std::fprintf(f, "[general]\ndrivers = wave\nchannels = stereo\nsample-type = float32\nfrequency = %d\n"
                    "[wave]\nfile = %s\n", rate, wavePath.c_str());
    return std::fclose(f) == 0;
}

typedef AudioLevels::Clip Recording;

// The frames of a 32-bit float stereo recording written so far, while the backend still writes
// it (it writes as it mixes, in real time); -1 before the file has its header.
inline long framesSoFar(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return -1;
    uint8_t head[256];
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fclose(f);
    for (size_t p = 12; p + 8 <= n; ++p)
        if (std::memcmp(&head[p], "data", 4) == 0)
            return (size - (long)(p + 8)) / 8;
    return -1;
}

// Reads a 32-bit float (or 16-bit) WAVE. The data runs to the end of the file when its size was
// never filled in (the writer did not close it). False when the file is not such a WAVE.
inline bool read(const std::string& path, Recording* out)
{
    std::vector<uint8_t> b;
    if (!readFile(path, &b))
        return false;
    auto le32 = [&](size_t p) { return (uint32_t)b[p] | b[p + 1] << 8 | b[p + 2] << 16 | (uint32_t)b[p + 3] << 24; };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(&b[8], "WAVE", 4) != 0)
        return false;
    int bits = 0;
    for (size_t p = 12; p + 8 <= b.size();) {
        uint32_t size = le32(p + 4);
        if (std::memcmp(&b[p], "fmt ", 4) == 0 && p + 24 <= b.size()) {
            out->channels = b[p + 10] | b[p + 11] << 8;
            out->rate = (int)le32(p + 12);
            bits = b[p + 22] | b[p + 23] << 8;
        } else if (std::memcmp(&b[p], "data", 4) == 0) {
            if (out->channels <= 0 || (bits != 32 && bits != 16))
                return false;
            size_t end = size == 0 || size == 0xFFFFFFFFu || p + 8 + size > b.size() ? b.size() : p + 8 + size;
            for (size_t q = p + 8; q + bits / 8 <= end; q += bits / 8) {
                if (bits == 32) {
                    uint32_t u = le32(q);
                    float v;
                    std::memcpy(&v, &u, 4);
                    out->samples.push_back(v);
                } else {
                    out->samples.push_back((int16_t)(b[q] | b[q + 1] << 8) / 32768.0f);
                }
            }
            out->samples.resize(out->samples.size() - out->samples.size() % out->channels);
            return true;
        }
        p += 8 + size + (size & 1);
    }
    return false;
}

// One past the last frame louder than threshold; 0 when none is.
inline size_t endOfSound(const Recording& r, float threshold)
{
    for (size_t i = r.frames(); i > 0; --i)
        if (r.at(i - 1) > threshold)
            return i;
    return 0;
}

// The largest step between neighbouring samples of any channel in frames [from, to).
inline float largestStep(const Recording& r, size_t from, size_t to)
{
    float step = 0;
    for (size_t i = std::max<size_t>(from, 1); i < to && i < r.frames(); ++i)
        for (int c = 0; c < r.channels; ++c)
            step = std::max(step, std::fabs(r.samples[i * r.channels + c] - r.samples[(i - 1) * r.channels + c]));
    return step;
}

// The RMS over every channel of frames [from, to).
inline double rms(const Recording& r, size_t from, size_t to)
{
    double sum = 0;
    size_t count = 0;
    for (size_t i = from; i < to && i < r.frames(); ++i)
        for (int c = 0; c < r.channels; ++c, ++count)
            sum += (double)r.samples[i * r.channels + c] * r.samples[i * r.channels + c];
    return count ? std::sqrt(sum / count) : 0.0;
}

// The longest run of frames in [from, to) in which no channel is louder than threshold.
inline size_t longestSilence(const Recording& r, size_t from, size_t to, float threshold)
{
    size_t run = 0, longest = 0;
    for (size_t i = from; i < to && i < r.frames(); ++i) {
        run = r.at(i) > threshold ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// Where a known track plays in a recording: from frame `start`, its frames in order, each piece
// of it later by its delay when the output dropped out before it (the music of a recording at a
// known gain is the decoded track times that gain, sample for sample).
struct TrackRun {
    struct Piece {
        size_t from;  // the first frame of the track in this piece
        long delay;   // frames of drop-out before it, in all
    };
    size_t track;
    long start;
    std::vector<Piece> pieces;
    long end(size_t frames) const { return start + (long)frames + pieces.back().delay; }
};

// Whether `count` frames of the track from `from`, times gain, are the recording's from `at`.
inline bool sameFrames(const Recording& r, const Recording& track, float gain, long at, size_t from, size_t count)
{
    const size_t channels = (size_t)r.channels;
    if (at < 0 || at + (long)count > (long)r.frames() || from + count > track.frames())
        return false;
    for (size_t i = 0; i < count * channels; ++i)
        if (std::fabs(r.samples[at * channels + i] - gain * track.samples[from * channels + i]) >= 1e-6f)
            return false;
    return true;
}

// The longest drop-out the followers look past. A stall of the whole process (a loaded machine)
// leaves the backend behind real time; it catches up by mixing the missed time at once, faster
// than the sound thread refills a stream, so a stall longer than the stream's queue (about 0.4 s)
// shows in the recording as a drop-out, and ones of a second have been seen.
const double MAX_DROP_OUT_SECONDS = 5.0;

// Whether `count` frames of the track from `from` carry sound: silence matches silence anywhere,
// so only such frames can tell where the track plays.
inline bool audible(const Recording& track, size_t from, size_t count)
{
    for (size_t i = from; i < from + count && i < track.frames(); ++i)
        if (track.at(i) > 1e-4f)
            return true;
    return false;
}

// The first offset in [1, MAX_DROP_OUT_SECONDS] after `at` where the track's frames from `from`
// play, or 0 when they are nowhere there.
inline long playsLater(const Recording& r, const Recording& track, float gain, long at, size_t from, size_t count)
{
    const long limit = (long)(MAX_DROP_OUT_SECONDS * track.rate);
    for (long later = 1; later <= limit && at + later + (long)count <= (long)r.frames(); ++later)
        if (sameFrames(r, track, gain, at + later, from, count))
            return later;
    return 0;
}

// Whether the track, times gain, plays from frame `start` of the recording: the frames of at
// least three stretches, every half second of its first twelve seconds, match exactly (an
// effect playing over the others makes them differ; stretches past the recording's end are not
// counted). Once an audible stretch has matched where it should, a later one may come after a
// drop-out: it is looked for further on, and the stretches after it are taken as late as it.
inline bool playsFrom(const Recording& r, const Recording& track, float gain, long start)
{
    const size_t count = 32;
    int matched = 0;
    bool anchored = false;
    long delay = 0;
    for (int k = 0; k < 24 && matched < 3; ++k) {
        size_t from = (size_t)track.rate / 2 * k + (size_t)track.rate / 20;
        long at = start + (long)from + delay;
        if (sameFrames(r, track, gain, at, from, count)) {
            ++matched;
            anchored = anchored || audible(track, from, count);
        } else if (anchored && audible(track, from, count)) {
            long later = playsLater(r, track, gain, at, from, count);
            delay += later;
            matched += later > 0;
        }
    }
    return matched >= 3;
}

// The first frame from `from` on where the track, with its frame `from` at `at` in the
// recording, no longer plays; `to` when it plays throughout.
inline size_t firstMissing(const Recording& r, const Recording& track, float gain, long at, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (!sameFrames(r, track, gain, at + (long)(i - from), i, 1))
            return i;
    return to;
}

// Follows a track found at run.start through the recording: every quarter second it checks that
// the track goes on where it should; where it does not and no effect can explain it (the track is
// found again later), the output dropped out, and the rest is a later piece from the first frame
// after the last probe in place that no longer played there (an effect over the music just before
// the drop-out moves that frame back to where the effect starts).
inline void followTrack(const Recording& r, const Recording& track, float gain, TrackRun* run)
{
    run->pieces = {{0, 0}};
    const size_t step = (size_t)track.rate / 4, probe = 64;
    size_t inPlace = 0;  // the last probe that played where it should
    for (size_t from = step; from + probe <= track.frames(); from += step) {
        long delay = run->pieces.back().delay, at = run->start + (long)from + delay;
        if (at + (long)probe > (long)r.frames())
            return;
        if (sameFrames(r, track, gain, at, from, probe)) {
            inPlace = from;
            continue;
        }
        if (!audible(track, from, probe))
            continue;
        long later = playsLater(r, track, gain, at, from, probe);
        if (later == 0)
            continue;
        size_t cut = firstMissing(r, track, gain, run->start + (long)inPlace + delay, inPlace, from);
        run->pieces.push_back({cut, delay + later});
        inPlace = from;
    }
}

// The tracks one after another from frame `from`: the first one starting within `within`
// frames, each next one within that many frames of the end of the one before, until none
// follows. A track whose first seconds are silent cannot be found.
inline std::vector<TrackRun> findTracks(const Recording& r, const std::vector<Recording>& tracks, float gain, long from,
                                        long within)
{
    std::vector<TrackRun> runs;
    for (long searchFrom = from;;) {
        bool found = false;
        for (long start = searchFrom; start < searchFrom + within && !found; ++start)
            for (size_t t = 0; t < tracks.size() && !found; ++t)
                if (tracks[t].channels == r.channels && playsFrom(r, tracks[t], gain, start)) {
                    TrackRun run{t, start, {}};
                    followTrack(r, tracks[t], gain, &run);
                    runs.push_back(run);
                    searchFrom = run.end(tracks[t].frames());
                    found = true;
                }
        if (!found)
            return runs;
    }
}

// The music of a recording: the tracks of the runs times gain, and silence between them and
// where the output dropped out.
inline Recording musicOf(const Recording& r, const std::vector<Recording>& tracks, const std::vector<TrackRun>& runs,
                         float gain)
{
    Recording m = r;
    std::fill(m.samples.begin(), m.samples.end(), 0.0f);
    const size_t channels = (size_t)r.channels;
    for (const TrackRun& run : runs) {
        const Recording& t = tracks[run.track];
        for (size_t k = 0; k < run.pieces.size(); ++k) {
            size_t to = k + 1 < run.pieces.size() ? run.pieces[k + 1].from : t.frames();
            for (size_t i = run.pieces[k].from; i < to; ++i) {
                long at = run.start + (long)i + run.pieces[k].delay;
                if (at >= (long)r.frames())
                    break;
                for (size_t c = 0; c < channels; ++c)
                    m.samples[at * channels + c] = gain * t.samples[i * channels + c];
            }
        }
    }
    return m;
}

}  // namespace WaveRecording
