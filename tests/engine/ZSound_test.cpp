// Samples and voices on a loopback device: nothing advances unless the test renders, so
// voice states are exact.
#include <AL/al.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SoundFixtures.h"
#include "TestFolder.h"
#include "ZLog.h"
#include "ZSound.h"

namespace {

// Sample rate of the loopback device and of the test tone, so one second of tone is 22050 frames
// and rendering N frames moves a playing voice's sample offset by exactly N.
const int32_t RATE = 22050;

// One loopback device serves the whole suite and is released after its last test. TearDown puts
// back every global switch a test may flip, so the next test starts unsuspended, at full global
// volumes and with samples enabled.
class ZSoundSample : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SoundFixtures::useLoopback(RATE); }
    static void TearDownTestSuite() { ZSound::releaseAll(); }
    void TearDown() override
    {
        // Without this, a test that ends suspended would leave playSample doing nothing in the
        // next test (see the suspend test below).
        ZSound::resumeAll();
        ZSound::setGlobalVolumes(100, 100);
        ZSound::setSamplesDisabled(false);
    }

    // One second of tone as a 16-bit mono WAVE.
    static std::vector<uint8_t> toneWave()
    {
        return SoundFixtures::monoWave(SoundFixtures::tone(RATE, 1, 50, 0.5), RATE);
    }

    // Each call decodes a freshly built copy of the tone. Volume is a percentage (100 gives gain
    // 1.0 below) and voices is the number of sources requested; returns whether loading succeeded.
    static bool load(ZSound& s, int64_t volume, bool loop, int64_t voices)
    {
        std::vector<uint8_t> wave = toneWave();
        return s.loadSampleFromMemory(wave.data(), static_cast<int64_t>(wave.size()),
                                      Z_SOUND_TYPE_WAVE, volume, loop, voices);
    }

    // Reads the OpenAL state of the source behind voice index `voice`; the value stays 0 if the
    // query fails.
    static ALint state(const ZSound& s, int32_t voice)
    {
        ALint value = 0;
        alGetSourcei(ZSoundTest::voice(s, voice), AL_SOURCE_STATE, &value);
        return value;
    }

    // Playback position in sample frames within the voice's buffer; -1 is left if the query fails.
    static ALint offset(const ZSound& s, int32_t voice)
    {
        ALint value = -1;
        alGetSourcei(ZSoundTest::voice(s, voice), AL_SAMPLE_OFFSET, &value);
        return value;
    }

    // Per-source gain as OpenAL holds it; -1 is left if the query fails.
    static float gain(const ZSound& s, int32_t voice)
    {
        ALfloat value = -1.0f;
        alGetSourcef(ZSoundTest::voice(s, voice), AL_GAIN, &value);
        return value;
    }
};

}  // namespace

// Requests above 16 are held at 16, and zero or negative requests give no voices at all. A sample
// with no voices still loads, but playSample then leaves isPlaying false.
TEST_F(ZSoundSample, VoiceCountIsClampedTo16)
{
    const struct {
        int64_t requested;
        int64_t made;
    } cases[] = {{20, 16}, {16, 16}, {3, 3}, {0, 0}, {-1, 0}};
    for (const auto& c : cases) {
        ZSound s;
        ASSERT_TRUE(load(s, 100, false, c.requested));
        EXPECT_EQ(c.made, ZSoundTest::voiceCount(s)) << c.requested;
        s.playSample();
        EXPECT_EQ(c.made > 0, s.isPlaying()) << c.requested;
    }
}

// With three voices, each playSample starts the lowest idle voice, which is why voice i+1 is
// checked to be still idle. Once all three are busy, the next call restarts voice 0 from offset 0
// and leaves voices 1 and 2 where they were.
TEST_F(ZSoundSample, PlaysTheFirstIdleVoiceElseRestartsVoiceZero)
{
    ZSound s;
    ASSERT_TRUE(load(s, 100, false, 3));
    // 22050 frames at 22050 Hz give 1.0 second.
    EXPECT_DOUBLE_EQ(1.0, s.getDuration());
    for (int32_t i = 0; i < 3; ++i) {
        s.playSample();
        EXPECT_EQ(AL_PLAYING, state(s, i)) << i;
        if (i < 2) {
            EXPECT_NE(AL_PLAYING, state(s, i + 1)) << i;
        }
    }
    // Every busy voice moves to offset 1000; the tone lasts 22050 frames, so none of them ends
    // here.
    SoundFixtures::render(1000);
    s.playSample();
    EXPECT_EQ(0, offset(s, 0));
    EXPECT_EQ(1000, offset(s, 1));
    EXPECT_EQ(1000, offset(s, 2));

    // Stopping voice 1 makes it the first idle voice, so the next play takes it instead of
    // restarting voice 0.
    alSourceStop(ZSoundTest::voice(s, 1));
    s.playSample();
    EXPECT_EQ(AL_PLAYING, state(s, 1));
    EXPECT_EQ(0, offset(s, 1));
    EXPECT_EQ(1000, offset(s, 2));
}

// Gain is the sample's own volume times the second global volume, each as a fraction of 100: 80
// and 50 give 0.8 × 0.5 = 0.4 on every voice.
TEST_F(ZSoundSample, GainIsOwnVolumeTimesSampleVolume)
{
    ZSound s;
    ASSERT_TRUE(load(s, 80, false, 2));
    // The global volume is applied when the sample plays.
    ZSound::setGlobalVolumes(100, 50);
    EXPECT_FLOAT_EQ(0.8f * 0.5f, gain(s, 0));
    s.playSample();
    EXPECT_FLOAT_EQ(0.4f, gain(s, 0));
    EXPECT_FLOAT_EQ(0.4f, gain(s, 1));
    // Volumes above 100 are held at 100, giving 1.0 × 0.5 = 0.5; below, -10 is held at 0.
    s.setVolume(200);
    EXPECT_FLOAT_EQ(0.5f, gain(s, 1));
    s.setVolume(-10);
    EXPECT_FLOAT_EQ(0.0f, gain(s, 0));
    ZSound::setGlobalVolumes(100, 100);
    // With the global back at 100, 50 gives 0.5 × 1.0.
    s.setVolume(50);
    EXPECT_FLOAT_EQ(0.5f, gain(s, 0));
}

// A paused looping sample keeps its place: only voice 0 ends up AL_PAUSED, and playSample while
// paused starts no other voice. A one-shot is stopped instead, and it is not left marked paused,
// so pause(false) does not bring it back.
TEST_F(ZSoundSample, PauseHoldsALoopingSampleAndStopsAOneShot)
{
    ZSound looping;
    ASSERT_TRUE(load(looping, 100, true, 2));
    looping.playSample();
    looping.pause(true);
    EXPECT_FALSE(looping.isPlaying());
    // The voice fades out first; the sound thread pauses it once that is mixed, a rendered
    // step after its first pass.
    SoundFixtures::render(2048, 1024);
    EXPECT_EQ(AL_PAUSED, state(looping, 0));
    EXPECT_NE(AL_PLAYING, state(looping, 1));
    EXPECT_FALSE(looping.isPlaying());
    // Ignored while paused: voice 1 stays idle.
    looping.playSample();
    EXPECT_NE(AL_PLAYING, state(looping, 1));
    looping.pause(false);
    // Exactly the voice that was playing goes on.
    EXPECT_EQ(AL_PLAYING, state(looping, 0));
    EXPECT_NE(AL_PLAYING, state(looping, 1));
    EXPECT_TRUE(looping.isPlaying());

    ZSound oneShot;
    ASSERT_TRUE(load(oneShot, 100, false, 1));
    oneShot.playSample();
    oneShot.pause(true);
    SoundFixtures::render(2048, 1024);
    EXPECT_EQ(AL_STOPPED, state(oneShot, 0));
    EXPECT_FALSE(ZSoundTest::isPaused(oneShot));
    oneShot.pause(false);
    EXPECT_FALSE(oneShot.isPlaying());
}

// suspendAll treats each sample like pause(true): looping voices are held and one-shots stopped.
// While suspended, playSample, stopSample and pause(false) change nothing. resumeAll restarts only
// the held looping voice.
TEST_F(ZSoundSample, SuspendHoldsEverythingAndResumesOnlyWhatWasPaused)
{
    ZSound looping, oneShot, idle;
    ASSERT_TRUE(load(looping, 100, true, 1));
    ASSERT_TRUE(load(oneShot, 100, false, 1));
    ASSERT_TRUE(load(idle, 100, true, 1));
    looping.playSample();
    oneShot.playSample();

    ZSound::suspendAll();
    EXPECT_FALSE(looping.isPlaying());
    EXPECT_FALSE(oneShot.isPlaying());
    SoundFixtures::render(2048, 1024);
    EXPECT_EQ(AL_PAUSED, state(looping, 0));
    EXPECT_EQ(AL_STOPPED, state(oneShot, 0));
    // While suspended these do nothing.
    idle.playSample();
    EXPECT_NE(AL_PLAYING, state(idle, 0));
    // Even a stop is ignored, so the voice is still held and resumeAll below plays it again.
    looping.stopSample();
    looping.pause(false);
    EXPECT_EQ(AL_PAUSED, state(looping, 0));

    ZSound::resumeAll();
    EXPECT_EQ(AL_PLAYING, state(looping, 0));
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_FALSE(oneShot.isPlaying());
    EXPECT_FALSE(idle.isPlaying());
}

// While the global switch is on, playSample leaves the sample silent. Once it is off, the same
// sample plays again, and stopSample ends it.
TEST_F(ZSoundSample, DisabledSamplesDoNotPlay)
{
    ZSound s;
    ASSERT_TRUE(load(s, 100, false, 1));
    ZSound::setSamplesDisabled(true);
    s.playSample();
    EXPECT_FALSE(s.isPlaying());
    ZSound::setSamplesDisabled(false);
    s.playSample();
    EXPECT_TRUE(s.isPlaying());
    s.stopSample();
    EXPECT_FALSE(s.isPlaying());
}

// Decodes Ogg Vorbis and keeps its channel layout. A load of the wrong kind or an unknown type
// fails and leaves the object with nothing loaded, so playSample then does nothing. The file
// loader below keeps the old sample instead.
TEST_F(ZSoundSample, LoadsOggVorbisAndRefusesBadData)
{
    // Half a second of two-channel tone (RATE / 2 frames at RATE), hence STEREO16 and a duration
    // of 0.5.
    std::vector<uint8_t> ogg =
        SoundFixtures::encodeOgg(SoundFixtures::tone(RATE / 2, 2, 50, 0.5), 2, RATE);
    ZSound s;
    ASSERT_TRUE(s.loadSampleFromMemory(ogg.data(), static_cast<int64_t>(ogg.size()),
                                       Z_SOUND_TYPE_OGG, 100, false, 1));
    EXPECT_EQ(Z_SOUND_FORMAT_STEREO16, ZSoundTest::format(s));
    EXPECT_DOUBLE_EQ(0.5, s.getDuration());

    // A WAVE file without a data chunk is an empty sample.
    std::vector<uint8_t> empty = SoundFixtures::WaveBuilder().format(1, 1, 8000, 8).build();
    EXPECT_TRUE(s.loadSampleFromMemory(empty.data(), static_cast<int64_t>(empty.size()),
                                       Z_SOUND_TYPE_WAVE, 100, false, 1));
    EXPECT_DOUBLE_EQ(0.0, s.getDuration());

    std::vector<uint8_t> wave = toneWave();
    const struct {
        const char* name;
        const std::vector<uint8_t>* bytes;
        int32_t type;
    } bad[] = {{"WAVE read as Ogg", &wave, Z_SOUND_TYPE_OGG},
               {"Ogg read as WAVE", &ogg, Z_SOUND_TYPE_WAVE},
               {"unknown type", &wave, 2}};
    for (const auto& c : bad) {
        EXPECT_FALSE(s.loadSampleFromMemory(c.bytes->data(), static_cast<int64_t>(c.bytes->size()),
                                            c.type, 100, false, 1))
            << c.name;
        // The earlier successful load is gone after each failure.
        EXPECT_FALSE(ZSoundTest::isLoaded(s)) << c.name;
        s.playSample();
        EXPECT_FALSE(s.isPlaying()) << c.name;
    }
}

// loadSample picks the decoder from the path's extension. A missing file or an unsupported
// extension fails and keeps the current sample. A damaged file fails and its full path is written
// to the log, for samples and for streams alike.
TEST_F(ZSoundSample, LoadsFromAFileByItsExtension)
{
    TestFolder folder;
    ASSERT_TRUE(folder.valid());
    // Upper-case extension: the match ignores case.
    std::string path = folder.file("tone.WAV");
    std::vector<uint8_t> wave = toneWave();
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(wave.data(), 1, wave.size(), f);
    std::fclose(f);

    ZSound s;
    EXPECT_TRUE(s.loadSample(path.c_str(), 100, false, 1));
    EXPECT_DOUBLE_EQ(1.0, s.getDuration());
    // A missing file leaves the loaded sample as it was; a wrong extension too.
    EXPECT_FALSE(s.loadSample(folder.file("missing.wav").c_str(), 100, false, 1));
    EXPECT_TRUE(ZSoundTest::isLoaded(s));
    EXPECT_FALSE(s.loadSample(folder.file("tone.mp3").c_str(), 100, false, 1));
    EXPECT_TRUE(ZSoundTest::isLoaded(s));

    // A damaged sample or stream file is named in the log, so the player can find it.
    std::string bad = folder.file("bad.wav");
    std::string badOgg = folder.file("bad.ogg");
    for (const std::string& name : {bad, badOgg}) {
        f = std::fopen(name.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        // Starts with a RIFF tag but holds nothing decodable; both the WAVE and the Ogg decoder
        // must refuse it.
        std::fputs("RIFF this is no sound", f);
        std::fclose(f);
    }
    // Clears the in-memory log so that the searches below see only what these two loads wrote.
    ZLog::reset();
    EXPECT_FALSE(s.loadSample(bad.c_str(), 100, false, 1));
    EXPECT_NE(std::string::npos, std::string(ZLog::getMemoryText()).find(bad)) << ZLog::getMemoryText();
    ZSound stream;
    EXPECT_FALSE(stream.loadStream(badOgg.c_str()));
    EXPECT_NE(std::string::npos, std::string(ZLog::getMemoryText()).find(badOgg)) << ZLog::getMemoryText();
}

// Checks the mixed output itself, not just the source gain. The full sample is stopped before the
// quieter one plays, so each render holds one sample only. Volume 80 under a global 50 should peak
// at 0.8 × 0.5 = 0.4 of the full-volume peak.
TEST_F(ZSoundSample, RendersAtTheGainItWasGiven)
{
    ZSound full, quieter;
    ASSERT_TRUE(load(full, 100, false, 1));
    ASSERT_TRUE(load(quieter, 80, false, 1));
    full.playSample();
    float loud = SoundFixtures::peak(SoundFixtures::render(4096), 2048, 4096);
    full.stopSample();
    ZSound::setGlobalVolumes(100, 50);
    quieter.playSample();
    float soft = SoundFixtures::peak(SoundFixtures::render(4096), 2048, 4096);
    EXPECT_GT(loud, 0.1f);
    EXPECT_NEAR(0.4, soft / loud, 0.001);
}

// Each of these runs in a fresh process, before any sound exists.
class ZSoundFreshProcess : public ::testing::Test {
protected:
    // The threadsafe death-test style re-executes the test binary for each child, so the child
    // begins with no device or sounds from earlier tests. Success is passed back as exit code 0.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Global volumes set before any sound exists still reach the first source: 100 × 30% gives a gain
// near 0.3.
TEST_F(ZSoundFreshProcess, GlobalVolumesCanBeSetBeforeAnySound)
{
    EXPECT_EXIT(
        {
            SoundFixtures::useLoopback(RATE);
            ZSound::setGlobalVolumes(100, 30);
            ZSound s;
            std::vector<uint8_t> wave = SoundFixtures::monoWave({1, 2, 3, 4}, 8000);
            bool ok = s.loadSampleFromMemory(wave.data(), static_cast<int64_t>(wave.size()),
                                             Z_SOUND_TYPE_WAVE, 100, false, 1);
            s.playSample();
            ALfloat g = 0.0f;
            alGetSourcef(ZSoundTest::voice(s, 0), AL_GAIN, &g);
            ZSound::releaseAll();
            std::exit(ok && g > 0.29f && g < 0.31f ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// ALSOFT_DRIVERS is read by OpenAL Soft, and a driver name it does not know leaves no device to
// open. Every call must then fail or do nothing without crashing: the load fails, nothing plays,
// nothing is loaded, and the log says so.
TEST_F(ZSoundFreshProcess, RunsSilentWithoutADevice)
{
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            ZSound s;
            std::vector<uint8_t> wave = SoundFixtures::monoWave({1, 2, 3, 4}, 8000);
            bool loaded = s.loadSampleFromMemory(wave.data(), static_cast<int64_t>(wave.size()),
                                                 Z_SOUND_TYPE_WAVE, 100, false, 1);
            s.playSample();
            s.streamFromCallback(1, 16, 8000, nullptr,
                                 [](void*, void*, int64_t) -> int64_t { return 0; }, nullptr, 64);
            s.playStream(true);
            bool logged = std::string(ZLog::getMemoryText()).find("Sound: no OpenAL device") !=
                          std::string::npos;
            bool quiet = !loaded && !s.isPlaying() && !ZSoundTest::isLoaded(s);
            ZSound::releaseAll();
            std::exit(logged && quiet ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
