// How sounds end, recorded through openal-soft's `wave` backend in real time: a sample stopped,
// paused or deleted while it plays and a stream still playing when the sound system is
// released all fade out before they stop, so no step from the middle of a wave is heard. A
// program of its own: the backend is chosen once per process, at the first OpenAL call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SoundFixtures.h"
#include "TestFolder.h"
#include "WaveRecording.h"
#include "ZSound.h"

namespace {

const int32_t OUTPUT_RATE = 44100;
const int32_t SAMPLE_RATE = 22050;

class ZSoundQuit : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new TestFolder();
        WaveRecording::writeConfig(s_folder->file("alsoft.conf"), s_folder->file("out.wav"), OUTPUT_RATE);
        setenv("ALSOFT_CONF", s_folder->file("alsoft.conf").c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
        SoundFixtures::useLoopback(0);
    }
    static void TearDownTestSuite()
    {
        ZSound::releaseAll();
        delete s_folder;
        s_folder = nullptr;
    }

    // The tone played for a while must end with no step larger than the tone's own steps, and
    // its last 3 ms must be far below the level it played at.
    static void expectFadedEnd(const char* what)
    {
        WaveRecording::Recording r;
        ASSERT_TRUE(WaveRecording::read(s_folder->file("out.wav"), &r)) << what;
        ASSERT_EQ(r.channels, 2) << what;
        size_t end = WaveRecording::endOfSound(r, 1e-4f);
        size_t ms = (size_t)r.rate / 1000;
        ASSERT_GT(end, 400 * ms) << what << ": too little was heard";
        double playing = WaveRecording::rms(r, end - 300 * ms, end - 150 * ms);
        ASSERT_GT(playing, 0.05) << what << ": the tone was not playing before the end";
        float toneStep = WaveRecording::largestStep(r, end - 300 * ms, end - 150 * ms);
        // The file's end counts as a step to silence.
        EXPECT_LE(WaveRecording::largestStep(r, end - 50 * ms, r.frames()), 1.5f * toneStep) << what;
        EXPECT_LE(r.at(r.frames() - 1), 1.5f * toneStep) << what;
        EXPECT_LT(20 * std::log10(WaveRecording::rms(r, end - 3 * ms, end) / playing), -12.0) << what;
    }

    static TestFolder* s_folder;
};

TestFolder* ZSoundQuit::s_folder = nullptr;

TEST_F(ZSoundQuit, APlayingSampleFadesOutWhenItIsDeleted)
{
    // One second of a 441 Hz tone, whole periods, played in a loop.
    std::vector<uint8_t> wave = SoundFixtures::monoWave(SoundFixtures::tone(SAMPLE_RATE, 1, 50, 0.8), SAMPLE_RATE);
    ZSound* sound = new ZSound();
    ASSERT_TRUE(sound->loadSampleFromMemory(wave.data(), (int64_t)wave.size(), Z_SOUND_TYPE_WAVE, 100, true, 1));
    sound->playSample();
    usleep(600000);
    delete sound;
    ZSound::releaseAll();
    expectFadedEnd("deleted sample");
}

TEST_F(ZSoundQuit, AStreamStillPlayingFadesOutWhenTheSystemIsReleased)
{
    std::vector<uint8_t> ogg = SoundFixtures::encodeOgg(SoundFixtures::tone(SAMPLE_RATE * 4, 2, 50, 0.5), 2, SAMPLE_RATE);
    ZSound sound;
    ASSERT_TRUE(sound.loadStreamFromMemoryCopy(ogg.data(), (int64_t)ogg.size()));
    sound.playStream(true);
    usleep(800000);
    ZSound::releaseAll();
    expectFadedEnd("released stream");
}

TEST_F(ZSoundQuit, StopsPausesAndDeletionsMidWaveLeaveNoStep)
{
    // A full-scale tone of 45 Hz: its own steps stay below 0.005 of full scale, where a cut
    // would step by up to 0.7.
    std::vector<uint8_t> wave = SoundFixtures::monoWave(SoundFixtures::tone(OUTPUT_RATE, 1, 980, 1.0), OUTPUT_RATE);
    ZSound stopped, paused;
    ZSound* deleted = new ZSound();
    for (ZSound* s : {&stopped, &paused, deleted})
        ASSERT_TRUE(s->loadSampleFromMemory(wave.data(), (int64_t)wave.size(), Z_SOUND_TYPE_WAVE, 100, true, 1));
    // Odd times, so the cuts fall anywhere in the wave.
    stopped.playSample();
    usleep(313000);
    stopped.stopSample();
    usleep(150000);
    paused.playSample();
    usleep(287000);
    paused.pause(true);
    usleep(150000);
    deleted->playSample();
    usleep(331000);
    delete deleted;
    usleep(150000);
    ZSound::releaseAll();

    WaveRecording::Recording r;
    ASSERT_TRUE(WaveRecording::read(s_folder->file("out.wav"), &r));
    size_t ms = (size_t)r.rate / 1000;
    // Three tones, each heard for most of its time.
    size_t heard = 0;
    for (size_t i = 0; i < r.frames(); ++i)
        heard += r.at(i) > 0.01f;
    float step = WaveRecording::largestStep(r, 0, r.frames());
    std::printf("[measured] three tones stopped mid-wave: %.0f ms heard, largest step %.5f\n",
                (double)heard / ms, step);
    EXPECT_GT(heard, 800 * ms);
    EXPECT_LT(step, 0.01f);
    EXPECT_LT(r.at(r.frames() - 1), 0.01f);
}

}  // namespace
