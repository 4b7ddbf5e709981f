// Fades on a device that stops mixing: a loopback device that is never rendered, whose clock
// stands still as an unplugged one's does, with the engine's clock held by the test. A
// disconnect cannot be made on a loopback device, so the connected reading is replaced.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "SoundFixtures.h"
#include "ZLog.h"
#include "ZSound.h"
#include "ZSoundDevice.h"

namespace {

const int32_t RATE = 22050;
const char* const DISCONNECTED_LINE = "Sound: the output device is disconnected";

std::atomic<bool> g_connected{true};
std::atomic<int32_t> g_connectedReadings{0};

bool connectedProbe()
{
    g_connectedReadings.fetch_add(1);
    return g_connected.load();
}

ALint voiceState(uint32_t voice)
{
    ALint value = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &value);
    return value;
}

int32_t occurrences(const char* text, const char* part)
{
    int32_t count = 0;
    for (const char* at = std::strstr(text, part); at; at = std::strstr(at + 1, part))
        ++count;
    return count;
}

class ZSoundDeviceStops : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SoundFixtures::useLoopback(RATE); }
    static void TearDownTestSuite() { ZSound::releaseAll(); }
    void TearDown() override
    {
        ZSoundDevice::setConnectedProbe(nullptr);
        g_connected.store(true);
    }

    static bool loadLooping(ZSound& s)
    {
        std::vector<uint8_t> wave = SoundFixtures::monoWave(SoundFixtures::tone(RATE / 10, 1, 49, 0.5), RATE);
        return s.loadSampleFromMemory(wave.data(), static_cast<int64_t>(wave.size()),
                                      Z_SOUND_TYPE_WAVE, 100, true, 1);
    }

    // Plays count looping samples and deletes them while they play, which leaves a fade for
    // each that is to delete its voice and its buffer.
    static void deletePlaying(int32_t count, std::vector<uint32_t>* voices,
                              std::vector<uint32_t>* buffers)
    {
        for (int32_t i = 0; i < count; ++i) {
            ZSound* s = new ZSound();
            ASSERT_TRUE(loadLooping(*s));
            s->playSample();
            ASSERT_TRUE(s->isPlaying());
            voices->push_back(ZSoundTest::voice(*s, 0));
            buffers->push_back(ZSoundTest::buffer(*s, 0));
            delete s;
        }
    }

    static void expectDeleted(const std::vector<uint32_t>& voices,
                              const std::vector<uint32_t>& buffers)
    {
        for (uint32_t voice : voices)
            EXPECT_FALSE(alIsSource(voice)) << "voice " << voice;
        for (uint32_t buffer : buffers)
            EXPECT_FALSE(alIsBuffer(buffer)) << "buffer " << buffer;
    }
};

}  // namespace

TEST_F(ZSoundDeviceStops, FadesEndOnceTheMixedClockHasStoodStillForTheStallLimit)
{
    const int32_t sounds = 20;
    std::vector<uint32_t> voices, buffers;
    deletePlaying(sounds, &voices, &buffers);
    ASSERT_EQ(sounds, ZSoundTest::pendingFades());
    int64_t limit = ZSoundDevice::stallLimitMs();
    EXPECT_GE(limit, 100);

    // Marked while neither clock moves, then held one millisecond short of the limit: every
    // voice is still there, playing at gain 0.
    SoundFixtures::waitForPasses(2);
    SoundFixtures::advanceClock(limit - 1);
    SoundFixtures::waitForPasses(2);
    EXPECT_EQ(sounds, ZSoundTest::pendingFades());
    for (uint32_t voice : voices)
        EXPECT_EQ(AL_PLAYING, voiceState(voice));

    SoundFixtures::advanceClock(1);
    SoundFixtures::waitForPasses(2);
    EXPECT_EQ(0, ZSoundTest::pendingFades());
    expectDeleted(voices, buffers);
}

TEST_F(ZSoundDeviceStops, ADisconnectedDeviceEndsEveryFadeAtOnceAndIsLoggedOnce)
{
    ZLog::reset();
    ZSoundDevice::setConnectedProbe(connectedProbe);
    {
        std::vector<uint32_t> voices, buffers;
        deletePlaying(5, &voices, &buffers);
        ZSound stopped;
        ASSERT_TRUE(loadLooping(stopped));
        stopped.playSample();
        stopped.stopSample();
        ASSERT_EQ(6, ZSoundTest::pendingFades());

        // Connected, neither clock moving: nothing ends, and the connection is read once a
        // pass, not once a voice or a fade.
        g_connectedReadings.store(0);
        int64_t firstPass = ZSound::getStreamPassCount();
        SoundFixtures::waitForPasses(4);
        int64_t passes = ZSound::getStreamPassCount() - firstPass;
        EXPECT_EQ(6, ZSoundTest::pendingFades());
        EXPECT_GE(g_connectedReadings.load(), 3);
        // One more pass may have been under way when the count started.
        EXPECT_LE(g_connectedReadings.load(), passes + 1);

        g_connected.store(false);
        SoundFixtures::waitForPasses(2);
        EXPECT_EQ(0, ZSoundTest::pendingFades());
        expectDeleted(voices, buffers);
        EXPECT_EQ(AL_STOPPED, voiceState(ZSoundTest::voice(stopped, 0)));

        // Later stops and deletions on the device end in the call.
        ZSound late;
        ASSERT_TRUE(loadLooping(late));
        late.playSample();
        late.stopSample();
        EXPECT_EQ(AL_STOPPED, voiceState(ZSoundTest::voice(late, 0)));
        EXPECT_EQ(0, ZSoundTest::pendingFades());
        std::vector<uint32_t> lateVoices, lateBuffers;
        deletePlaying(1, &lateVoices, &lateBuffers);
        EXPECT_EQ(0, ZSoundTest::pendingFades());
        expectDeleted(lateVoices, lateBuffers);

        SoundFixtures::waitForPasses(3);
        EXPECT_EQ(1, occurrences(ZLog::getMemoryText(), DISCONNECTED_LINE)) << ZLog::getMemoryText();
    }

    // The loss belonged to that device: the next one opened is taken as connected.
    ZSoundDevice::setConnectedProbe(nullptr);
    ZSound::releaseAll();
    ZSound again;
    ASSERT_TRUE(loadLooping(again));
    again.playSample();
    again.stopSample();
    EXPECT_EQ(1, ZSoundTest::pendingFades());
    EXPECT_EQ(AL_PLAYING, voiceState(ZSoundTest::voice(again, 0)));
}
