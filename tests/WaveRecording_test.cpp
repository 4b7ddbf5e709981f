// Finding known music in a recording that dropped out: the music the finder rebuilds must be the
// recording's own, frame for frame, so that taking it away leaves exactly what else was played.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "WaveRecording.h"

namespace {

using WaveRecording::Recording;

const int RATE = 8000;
const float GAIN = 0.5f;

// Stereo noise that never repeats, so that each stretch of it can be found in one place only.
Recording noiseTrack(double seconds, uint32_t seed)
{
    Recording t;
    t.channels = 2;
    t.rate = RATE;
    t.samples.resize((size_t)(seconds * RATE) * 2);
    for (float& v : t.samples) {
        seed = seed * 1664525u + 1013904223u;
        v = ((seed >> 8) / 16777216.0f - 0.5f) * 0.8f;
    }
    return t;
}

struct DropOut {
    double at;      // seconds into the track
    double length;  // seconds of silence in its place
};

struct Played {
    size_t track;
    std::vector<DropOut> dropOuts;  // in order
};

// The tracks one after another from `lead` seconds in, each dropping out where told (its frames
// then come later), with an effect of `effectLength` seconds at `effectAt` over the whole.
Recording record(const std::vector<Recording>& tracks, const std::vector<Played>& played, double lead,
                 double effectAt, double effectLength, Recording* effect)
{
    Recording r;
    r.channels = 2;
    r.rate = RATE;
    r.samples.assign((size_t)(lead * RATE) * 2, 0.0f);
    for (const Played& p : played) {
        const Recording& t = tracks[p.track];
        size_t next = 0;
        for (size_t i = 0; i < t.frames(); ++i) {
            if (next < p.dropOuts.size() && i == (size_t)(p.dropOuts[next].at * RATE))
                r.samples.resize(r.samples.size() + (size_t)(p.dropOuts[next++].length * RATE) * 2, 0.0f);
            r.samples.push_back(GAIN * t.samples[i * 2]);
            r.samples.push_back(GAIN * t.samples[i * 2 + 1]);
        }
    }
    r.samples.resize(r.samples.size() + 2 * RATE * 2, 0.0f);
    *effect = r;
    std::fill(effect->samples.begin(), effect->samples.end(), 0.0f);
    for (size_t i = (size_t)(effectAt * RATE); i < (size_t)((effectAt + effectLength) * RATE); ++i)
        for (size_t c = 0; c < 2; ++c) {
            float v = 0.3f * (float)std::sin(i * 0.37 + c);
            effect->samples[i * 2 + c] = v;
            r.samples[i * 2 + c] += v;
        }
    return r;
}

TEST(WaveRecording, MusicIsFollowedAcrossDropOutsAndTakenAwayExactly)
{
    const std::vector<Recording> tracks = {noiseTrack(14.0, 1), noiseTrack(9.0, 2)};
    struct Case {
        const char* what;
        std::vector<Played> played;
        double effectAt, effectLength;
    } cases[] = {
        {"no drop-out", {{0, {}}, {1, {}}}, 3.0, 0.5},
        // Before the third stretch the start is told by: only two matched where they should.
        {"a drop-out 0.7 s into a track", {{0, {{0.7, 0.4}}}, {1, {}}}, 5.0, 0.5},
        {"a drop-out of 1.5 s", {{0, {{6.1, 1.5}}}, {1, {}}}, 3.0, 0.5},
        {"a drop-out of 4 s in the second track", {{0, {}}, {1, {{2.3, 4.0}}}}, 3.0, 0.5},
        {"drop-outs one after another", {{0, {{0.3, 0.6}, {1.2, 0.5}, {8.0, 0.9}}}, {1, {{0.2, 0.45}}}}, 11.0, 0.3},
        // The second track's first stretch is covered by an effect.
        {"an effect over the next track's start", {{0, {{4.0, 0.5}}}, {1, {{1.0, 0.5}}}}, 15.0, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recording effect;
        Recording r = record(tracks, c.played, 1.0, c.effectAt, c.effectLength, &effect);
        std::vector<WaveRecording::TrackRun> runs = WaveRecording::findTracks(r, tracks, GAIN, 0, 2 * RATE);
        ASSERT_EQ(c.played.size(), runs.size());
        for (size_t k = 0; k < runs.size(); ++k) {
            EXPECT_EQ(c.played[k].track, runs[k].track);
            EXPECT_EQ(c.played[k].dropOuts.size() + 1, runs[k].pieces.size()) << "track " << k;
        }
        Recording music = WaveRecording::musicOf(r, tracks, runs, GAIN);
        size_t wrong = 0, first = 0;
        for (size_t i = 0; i < r.samples.size(); ++i)
            if (std::fabs(r.samples[i] - music.samples[i] - effect.samples[i]) > 1e-6f && wrong++ == 0)
                first = i / 2;
        EXPECT_EQ(0u, wrong) << "samples left that are not the effect, the first at " << first / (double)RATE << " s";
    }
}

}  // namespace
