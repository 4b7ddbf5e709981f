// The baked sound and music files measured as a listener would hear them in the game: music
// that lasts, changes between sections and begins and ends as music (the player follows each
// track with another at random); effects balanced among themselves as the game plays them, the
// player's own standing well over the music, every file starting and ending at zero, and no
// sample over full scale when both volumes are at full. Reads the data tree the build bakes,
// and the brief tracks baked for the tests that hear a track end.
#include "AudioLevels.h"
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

using AudioLevels::Clip;
using AudioLevels::dB;

// What openal-soft puts on each channel of a stereo output for a centred mono voice at gain 1;
// a stereo voice's channels pass at gain 1. Effects are mono, the music stereo.
const double kMonoPerChannel = 0.596;
// The game fades an effect with its distance from the screen's centre: the player's mouth and
// body are seldom more than 200 pixels from it in play, 0.8 of full volume.
const double kDistanceFade = 0.8;

// The volume the game plays each effect at, at its source (1 unless named here).
double playedAt(const char* name)
{
    if (strcmp(name, "hoop.wav") == 0)
        return 0.8;
    if (strcmp(name, "chargeup.ogg") == 0)
        return 0.6;
    return 1.0;
}

// What the player must hear over the music: the plain shot, the big splash, a hoop passed, and
// the laughs of a gold pickup (the second for the first four golds, the first after them).
const char* const kCueFiles[] = {"laser1.wav", "splashbig.ogg", "hoop.wav", "laugh2.ogg", "laugh1.ogg"};
// The effects the player hears most: not under the others' median.
const char* const kFrequentFiles[] = {"laser1.wav", "splashbig.ogg"};

bool endsWith(const std::string& s, const char* suffix)
{
    size_t m = strlen(suffix);
    return s.size() >= m && s.compare(s.size() - m, m, suffix) == 0;
}

std::string dataFile(const char* tree, const char* dir, const char* name)
{
    const char* build = getenv("FINBOLT_TEST_BUILD");
    return std::string(build ? build : ".") + "/data/" + tree + "/" + dir + "/" + name;
}

// Decoded with the engine's own readers, as the game hears it.
Clip load(const std::string& path)
{
    Clip a;
    std::vector<uint8_t> bytes = readAll(path);
    ZSoundPcm pcm;
    bool ok = endsWith(path, ".wav") ? ZSoundWave::parse(bytes.data(), (int64_t)bytes.size(), &pcm)
                                     : ZSoundVorbis::decodeAll(bytes.data(), (int64_t)bytes.size(), &pcm);
    if (!ok || bytes.empty())
        return a;
    a.channels = pcm.format == Z_SOUND_FORMAT_STEREO16 ? 2 : 1;
    a.rate = (int)pcm.rate;
    for (size_t i = 0; i + 1 < pcm.bytes.size(); i += 2)
        a.samples.push_back((int16_t)(pcm.bytes[i] | (pcm.bytes[i + 1] << 8)) / 32768.0f);
    a.samples.resize(a.samples.size() - a.samples.size() % a.channels);
    return a;
}

double peak(const Clip& a)
{
    double p = 0;
    for (float v : a.samples)
        p = std::max(p, (double)std::fabs(v));
    return p;
}

double peakOf(const Clip& a, size_t from, size_t to)
{
    double p = 0;
    for (size_t i = from; i < to && i < a.frames(); ++i)
        p = std::max(p, (double)a.at(i));
    return p;
}

// The music's level around a moment as the recording test takes it (the median RMS of the
// 100 ms windows in a second), at the track's loudest passage.
double loudestPassage(const Clip& a)
{
    AudioLevels::PowerSums p = AudioLevels::plainPower(a);
    const size_t window = (size_t)a.rate / 10, hop = window / 4;
    double loudest = 0;
    for (long at = 0; at + a.rate <= (long)a.frames(); at += a.rate / 4)
        loudest = std::max(loudest, AudioLevels::medianRms(p, at, at + a.rate - (long)window, window, hop));
    return loudest;
}

// The RMS of an effect's loudest 100 ms.
double loudest100ms(const Clip& a)
{
    const size_t window = (size_t)a.rate / 10;
    return AudioLevels::loudestRms(AudioLevels::plainPower(a), 1 - (long)window, (long)a.frames(), window,
                                   (size_t)a.rate / 1000);
}

class BakeAudioLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_music = new std::vector<Clip>();
        s_brief = new std::vector<Clip>();
        for (const char* name : kMusicFiles) {
            s_music->push_back(load(dataFile("full", "music", name)));
            s_brief->push_back(load(dataFile("brief", "music", name)));
        }
    }
    static void TearDownTestSuite()
    {
        delete s_music;
        delete s_brief;
        s_music = s_brief = nullptr;
    }

    static std::vector<Clip>* s_music;
    static std::vector<Clip>* s_brief;
};

std::vector<Clip>* BakeAudioLevels::s_music = nullptr;
std::vector<Clip>* BakeAudioLevels::s_brief = nullptr;

// The meter every level below is read with: a full-scale 997 Hz sine on one channel reads
// -3.01 LUFS, the reference of ITU-R BS.1770, at any rate (to 0.05 LU: the filters are made
// for each rate); the weighting takes off the bass and lifts the treble (a tone of the same RMS
// reads lower at 60 Hz, 2-4.5 dB higher at 4 kHz).
TEST(AudioLevelMeter, ReadsTheReferenceToneAndWeightsTheSpectrum)
{
    auto lufsOfTone = [](int rate, double hz) {
        Clip tone;
        tone.channels = 1;
        tone.rate = rate;
        for (int i = 0; i < rate * 2; ++i)
            tone.samples.push_back((float)std::sin(2 * M_PI * hz * i / rate));
        // Windows inside the tone, past the filters' settling.
        return AudioLevels::loudestMomentary(AudioLevels::loudnessPower(tone), rate, rate / 2, rate);
    };
    for (int rate : {48000, 44100, 22050}) {
        double reference = lufsOfTone(rate, 997);
        EXPECT_NEAR(reference, -3.01, 0.05) << rate << " Hz";
        EXPECT_LT(lufsOfTone(rate, 60), reference - 0.5) << rate << " Hz";
        EXPECT_GT(lufsOfTone(rate, 4000), reference + 2.0) << rate << " Hz";
        EXPECT_LT(lufsOfTone(rate, 4000), reference + 4.5) << rate << " Hz";
    }
}

// Each track lasts at least 90 s (a brief one a quarter of a minute or less), begins from zero
// with an entry that is heard at once and grows into the music, and ends on a chord that dies
// away to below -50 dBFS in its last samples. The silent stretches at both ends together stay
// well inside the half second a track change may take, and nothing inside a track is silent.
TEST_F(BakeAudioLevels, TracksBeginAndEndAsMusic)
{
    // Silent: under -54 dBFS, which the music at half volume puts under -60 dBFS.
    const float kSilent = 0.002f;
    for (int brief = 0; brief < 2; ++brief) {
        for (size_t t = 0; t < s_music->size(); ++t) {
            const Clip& a = (brief ? *s_brief : *s_music)[t];
            std::string name = std::string(brief ? "brief " : "") + kMusicFiles[t];
            ASSERT_EQ(a.channels, 2) << name;
            const size_t n = a.frames(), ms = (size_t)a.rate / 1000;
            const double seconds = (double)n / a.rate;
            if (brief) {
                EXPECT_GE(seconds, 8.0) << name;
                EXPECT_LE(seconds, 25.0) << name;
            } else {
                EXPECT_GE(seconds, 90.0) << name;
            }
            const double level = loudestPassage(a);
            AudioLevels::PowerSums p = AudioLevels::plainPower(a);

            // The entry: from zero, quiet in its first tenth of a second, and within the bar
            // it takes (4 s at the slowest tempo) grown into the music.
            EXPECT_LT(peakOf(a, 0, 5 * ms), 0.001) << name << ": the first 5 ms";
            EXPECT_LT(dB(std::sqrt(p.mean(0, 100 * ms))), dB(level) - 15) << name << ": the first 100 ms";
            double grown = AudioLevels::loudestRms(p, 0, (long)(4000 * ms), 100 * ms, 10 * ms);
            EXPECT_GT(dB(grown), dB(level) - 10) << name << ": the first 4 s";

            // The close: dies away to below -50 dBFS in its last 10 ms, from a chord still
            // sounding a second before the end.
            EXPECT_LT(dB(peakOf(a, n - 10 * ms, n)), -50.0) << name << ": the last 10 ms";
            EXPECT_GT(dB(std::sqrt(p.mean((long)(n - 1000 * ms), 100 * ms))), dB(level) - 30) << name
                << ": a second before the end";

            size_t lead = 0, tail = 0;
            while (lead < n && a.at(lead) < kSilent)
                ++lead;
            while (tail < n && a.at(n - 1 - tail) < kSilent)
                ++tail;
            EXPECT_LT(lead + tail, 350 * ms) << name << ": silent for " << lead / (double)a.rate << " s at the start and "
                                             << tail / (double)a.rate << " s at the end";
            size_t silence = 0, longest = 0;
            for (size_t i = lead; i < n - tail; ++i) {
                silence = a.at(i) < kSilent ? silence + 1 : 0;
                longest = std::max(longest, silence);
            }
            EXPECT_LT(longest, 250 * ms) << name << ": a silence of " << longest / (double)a.rate << " s inside";
        }
    }
}

// Sections, not one block over and over: the level moves between the full band and the
// lighter passages by several dB over a track.
TEST_F(BakeAudioLevels, MusicChangesBetweenSections)
{
    for (size_t t = 0; t < s_music->size(); ++t) {
        const Clip& a = (*s_music)[t];
        AudioLevels::PowerSums p = AudioLevels::plainPower(a);
        std::vector<double> r = AudioLevels::windowRms(p, 0, (long)a.frames() - a.rate * 5, (size_t)a.rate * 5,
                                                       (size_t)a.rate * 5 / 2);
        ASSERT_FALSE(r.empty()) << kMusicFiles[t];
        EXPECT_GT(dB(*std::max_element(r.begin(), r.end())) - dB(*std::min_element(r.begin(), r.end())), 3.0)
            << kMusicFiles[t];
    }
}

// At the default volumes (music and effects both at half) the player's own sounds, 200 pixels
// from the screen's centre, stand at least 8 dB over the music's loudest passage: the loudest
// 100 ms of the effect against the median 100 ms of a second of music.
TEST_F(BakeAudioLevels, PlayersSoundsStandAtLeast8dBOverTheMusic)
{
    double music = 0;
    for (const Clip& a : *s_music)
        music = std::max(music, loudestPassage(a));
    for (const char* name : kCueFiles) {
        Clip a = load(dataFile("full", "sound", name));
        ASSERT_GT(a.frames(), 0u) << name;
        double heard = loudest100ms(a) * playedAt(name) * kDistanceFade * kMonoPerChannel;
        EXPECT_GE(dB(heard) - dB(music), 8.0) << name << ": loudest 100 ms " << dB(heard) << " dB as heard, music "
                                              << dB(music) << " dB";
    }
}

// The effects as heard (each at the volume the game plays it at) lie within 8 LU of each other
// at their loudest 400 ms, and the frequent ones are not under the median.
TEST_F(BakeAudioLevels, EffectsAreBalancedAmongThemselves)
{
    std::vector<double> heard;
    double loudest = -100, quietest = 0;
    std::string loudName, quietName;
    for (const char* name : kSoundFiles) {
        Clip a = load(dataFile("full", "sound", name));
        ASSERT_GT(a.frames(), 0u) << name;
        double lufs = AudioLevels::loudestMomentary(a) + dB(playedAt(name));
        heard.push_back(lufs);
        if (lufs > loudest) {
            loudest = lufs;
            loudName = name;
        }
        if (lufs < quietest) {
            quietest = lufs;
            quietName = name;
        }
    }
    EXPECT_LE(loudest - quietest, 8.0) << loudName << " at " << loudest << " LUFS, " << quietName << " at " << quietest;
    std::vector<double> sorted = heard;
    std::sort(sorted.begin(), sorted.end());
    double median = 0.5 * (sorted[(sorted.size() - 1) / 2] + sorted[sorted.size() / 2]);
    for (const char* name : kFrequentFiles) {
        size_t i = 0;
        while (strcmp(kSoundFiles[i], name) != 0)
            ++i;
        EXPECT_GE(heard[i], median) << name << " at " << heard[i] << " LUFS, the median " << median;
    }
}

// Every effect: shaped like a sound (peaks at least 4 dB over its RMS: no square wave), starting
// and ending at zero with its first and last milliseconds silent (below -50 dBFS), looping or
// not, so neither its start nor a restart makes a step; and under full scale on top of the
// music's highest peak with both volumes at full.
TEST_F(BakeAudioLevels, EffectsAreShapedStartAtZeroAndLeaveHeadroom)
{
    double music = 0;
    for (const Clip& a : *s_music)
        music = std::max(music, peak(a));
    EXPECT_LT(music, 0.5);
    for (const char* name : kSoundFiles) {
        Clip a = load(dataFile("full", "sound", name));
        ASSERT_EQ(a.channels, 1) << name;
        const std::vector<float>& s = a.samples;
        const size_t ms = (size_t)a.rate / 1000, n = s.size();
        double p = peak(a);
        double whole = std::sqrt(AudioLevels::plainPower(a).mean(0, n));
        EXPECT_GE(dB(p) - dB(whole), 4.0) << name << ": crest";
        EXPECT_LT(std::fabs(s.front()), 0.0005) << name;
        EXPECT_LT(std::fabs(s.back()), 0.0005) << name;
        EXPECT_LT(dB(peakOf(a, 0, ms)), -50.0) << name << ": the first millisecond";
        EXPECT_LT(dB(peakOf(a, n - ms, n)), -50.0) << name << ": the last millisecond";
        EXPECT_LT(p, 0.999) << name;
        EXPECT_LE(music + kMonoPerChannel * p, 1.0) << name << " over the music at full volumes";
    }
}

}  // namespace
