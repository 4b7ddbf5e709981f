// The baked sound and music files measured as a listener would hear them in the game: music
// that lasts, keeps going through its loop point and changes between sections; effects that
// stand over the music, voices shaped like voices, sounds that start and end at zero, and no
// sample over full scale when both volumes are at full. Reads the data tree the build bakes.
#include "ZSoundVorbis.h"
#include "ZSoundWave.h"
#include "tools/bake/BakeTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A shot, a splash, a hoop and an explosion: what the player must hear over the music.
const char* const kCueFiles[] = {"laser1.wav", "splashbig.ogg", "hoop.wav", "largeexplosion1.ogg"};

// What openal-soft puts on each channel of a stereo output for a centred mono voice at gain 1;
// a stereo voice's channels pass at gain 1.
const double kMonoPerChannel = 0.596;

struct Audio {
    std::vector<std::vector<float>> channels;
    std::vector<double> energy;  // energy[i]: sum of squares of every channel over frames [0, i)
    int rate = 0;
    size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

bool endsWith(const std::string& s, const char* suffix)
{
    size_t m = strlen(suffix);
    return s.size() >= m && s.compare(s.size() - m, m, suffix) == 0;
}

std::string dataFile(const char* dir, const char* name)
{
    const char* build = getenv("FINBOLT_TEST_BUILD");
    return std::string(build ? build : ".") + "/data/full/" + dir + "/" + name;
}

// Decoded with the engine's own readers, as the game hears it.
Audio load(const char* dir, const char* name)
{
    Audio a;
    std::vector<uint8_t> bytes = readAll(dataFile(dir, name));
    ZSoundPcm pcm;
    bool ok = endsWith(name, ".wav") ? ZSoundWave::parse(bytes.data(), (int64_t)bytes.size(), &pcm)
                                     : ZSoundVorbis::decodeAll(bytes.data(), (int64_t)bytes.size(), &pcm);
    if (!ok || bytes.empty())
        return a;
    size_t channels = pcm.format == Z_SOUND_FORMAT_STEREO16 ? 2 : 1;
    a.rate = (int)pcm.rate;
    a.channels.assign(channels, {});
    for (size_t i = 0; i + 2 * channels <= pcm.bytes.size(); i += 2 * channels)
        for (size_t c = 0; c < channels; ++c) {
            const uint8_t* p = &pcm.bytes[i + 2 * c];
            a.channels[c].push_back((int16_t)(p[0] | (p[1] << 8)) / 32768.0f);
        }
    a.energy.assign(a.frames() + 1, 0.0);
    for (size_t i = 0; i < a.frames(); ++i) {
        double e = 0;
        for (const std::vector<float>& c : a.channels)
            e += (double)c[i] * c[i];
        a.energy[i + 1] = a.energy[i] + e;
    }
    return a;
}

double dB(double x)
{
    return 20.0 * std::log10(x + 1e-12);
}

// RMS over all channels of frames [from, from + count), wrapping round the end.
double rms(const Audio& a, size_t from, size_t count)
{
    const size_t n = a.frames();
    from %= n;
    double sum = 0;
    if (from + count <= n) {
        sum = a.energy[from + count] - a.energy[from];
    } else {
        sum = a.energy[n] - a.energy[from] + a.energy[from + count - n];
    }
    return std::sqrt(std::max(0.0, sum) / (count * a.channels.size()));
}

double peak(const Audio& a)
{
    double p = 0;
    for (const std::vector<float>& c : a.channels)
        for (float v : c)
            p = std::max(p, (double)std::fabs(v));
    return p;
}

// The RMS of the loudest 50 ms.
double loudest50ms(const Audio& a)
{
    size_t w = (size_t)a.rate / 20, step = w / 10;
    double best = 0;
    for (size_t from = 0; from + w <= a.frames(); from += step)
        best = std::max(best, rms(a, from, w));
    return best;
}

class BakeAudioLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_music = new std::vector<Audio>();
        for (const char* name : kMusicFiles)
            s_music->push_back(load("music", name));
    }
    static void TearDownTestSuite()
    {
        delete s_music;
        s_music = nullptr;
    }
    // The loudest track's RMS and the highest peak of any track.
    static double musicRms()
    {
        double r = 0;
        for (const Audio& a : *s_music)
            r = std::max(r, rms(a, 0, a.frames()));
        return r;
    }
    static double musicPeak()
    {
        double p = 0;
        for (const Audio& a : *s_music)
            p = std::max(p, peak(a));
        return p;
    }

    static std::vector<Audio>* s_music;
};

std::vector<Audio>* BakeAudioLevels::s_music = nullptr;

// Each track lasts at least 90 s and plays on through its loop point: the last sample runs on
// into the first as smoothly as neighbouring samples inside the track, the music around the
// join is as full as elsewhere (no fade), and no quarter second anywhere is silent.
TEST_F(BakeAudioLevels, MusicLastsAndLoopsWithoutAGapOrAJump)
{
    for (size_t t = 0; t < s_music->size(); ++t) {
        const Audio& a = (*s_music)[t];
        const char* name = kMusicFiles[t];
        ASSERT_EQ(a.channels.size(), 2u) << name;
        const size_t n = a.frames();
        EXPECT_GE((double)n / a.rate, 90.0) << name;
        for (const std::vector<float>& c : a.channels) {
            double sumSq = 0;
            for (size_t i = 1; i < n; ++i)
                sumSq += (double)(c[i] - c[i - 1]) * (c[i] - c[i - 1]);
            double rmsStep = std::sqrt(sumSq / (n - 1));
            EXPECT_LT(std::fabs(c[n - 1] - c[0]), 3 * rmsStep + 0.01) << name << ": join " << c[n - 1] << " -> " << c[0];
        }
        double whole = rms(a, 0, n);
        size_t half = (size_t)a.rate / 2;
        EXPECT_GT(dB(rms(a, n - half, half)), dB(whole) - 10) << name << ": the end fades";
        EXPECT_GT(dB(rms(a, 0, half)), dB(whole) - 10) << name << ": the start fades in";
        size_t quarter = (size_t)a.rate / 4;
        double quietest = 1;
        for (size_t from = 0; from < n; from += quarter / 4)
            quietest = std::min(quietest, rms(a, from, quarter));
        EXPECT_GT(dB(quietest), -45.0) << name << ": a quarter second of near silence";
    }
}

// Sections, not one block over and over: the level moves between the full band and the
// lighter passages by several dB over a track.
TEST_F(BakeAudioLevels, MusicChangesBetweenSections)
{
    for (size_t t = 0; t < s_music->size(); ++t) {
        const Audio& a = (*s_music)[t];
        size_t w = (size_t)a.rate * 5;
        double lo = 1, hi = 0;
        for (size_t from = 0; from + w <= a.frames(); from += w / 2) {
            double r = rms(a, from, w);
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        EXPECT_GT(dB(hi) - dB(lo), 3.0) << kMusicFiles[t];
    }
}

TEST_F(BakeAudioLevels, CuesStandAtLeast8dBOverTheMusic)
{
    double music = dB(musicRms());
    for (const char* name : kCueFiles) {
        Audio a = load("sound", name);
        ASSERT_GT(a.frames(), 0u) << name;
        EXPECT_GE(dB(loudest50ms(a)) - music, 8.0) << name << ": loudest 50 ms " << dB(loudest50ms(a))
                                                  << " dBFS, music RMS " << music << " dBFS";
    }
}

// Every effect: shaped like a sound (peaks at least 6 dB over its RMS: no square wave), ending
// and starting at zero so a restart makes no step, and under full scale on top of the music's
// highest peak with both volumes at full. The loops also fade in and out at their ends.
TEST_F(BakeAudioLevels, EffectsAreShapedStartAtZeroAndLeaveHeadroom)
{
    double music = musicPeak();
    EXPECT_LT(music, 0.5);
    for (const char* name : kSoundFiles) {
        Audio a = load("sound", name);
        ASSERT_EQ(a.channels.size(), 1u) << name;
        const std::vector<float>& s = a.channels[0];
        double p = peak(a);
        EXPECT_GE(dB(p) - dB(rms(a, 0, s.size())), 6.0) << name << ": crest";
        EXPECT_LT(std::fabs(s.front()), 0.025) << name;
        EXPECT_LT(std::fabs(s.back()), 0.025) << name;
        EXPECT_LT(p, 0.999) << name;
        EXPECT_LE(music + kMonoPerChannel * p, 1.0) << name << " over the music at full volumes";
        bool loop = false;
        for (const char* l : kLoopFiles)
            loop = loop || strcmp(l, name) == 0;
        if (!loop)
            continue;
        size_t edge = (size_t)a.rate / 1000;
        for (size_t k = 0; k < edge; ++k) {
            EXPECT_LT(std::fabs(s[k]), 0.05 * p) << name << " at " << k;
            EXPECT_LT(std::fabs(s[s.size() - 1 - k]), 0.05 * p) << name << " at end - " << k;
        }
    }
}

}  // namespace
