// Stops, pauses and deletions of sounds caught mid-wave, rendered through a loopback device in
// steps of 1024 frames (the mixing period of openal-soft's own outputs) with a full pass of the
// sound thread after each. The tone is full scale and low, so its own steps stay far below
// the 0.01 of full scale that a cut would exceed; the stop comes at the tone's crest.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "SoundFixtures.h"
#include "ZSound.h"

namespace {

const int32_t RATE = 44100;
// 45 whole periods a second, so a looping second of it has no seam.
const int32_t PERIOD = 980;
const int32_t STEP = 1024;
const float MAX_STEP = 0.01f;

// The largest step between neighbouring left samples, including the step from `before` (the
// last sample rendered before) into the first one.
float largestStep(const std::vector<float>& stereo, float before)
{
    float step = 0.0f;
    float previous = before;
    for (size_t i = 0; i < stereo.size(); i += 2) {
        step = std::max(step, std::fabs(stereo[i] - previous));
        previous = stereo[i];
    }
    return step;
}

ALint voiceState(uint32_t voice)
{
    ALint value = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &value);
    return value;
}

class ZSoundStop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SoundFixtures::useLoopback(RATE); }
    static void TearDownTestSuite() { ZSound::releaseAll(); }
    void TearDown() override { ZSound::resumeAll(); }

    static std::vector<int16_t> fullScaleTone() { return SoundFixtures::tone(RATE, 1, PERIOD, 1.0); }

    static bool loadLooping(ZSound& s, int64_t voices = 1)
    {
        std::vector<uint8_t> wave = SoundFixtures::monoWave(fullScaleTone(), RATE);
        return s.loadSampleFromMemory(wave.data(), static_cast<int64_t>(wave.size()),
                                      Z_SOUND_TYPE_WAVE, 100, true, voices);
    }

    static bool loadStream(ZSound& s)
    {
        std::vector<uint8_t> ogg = SoundFixtures::encodeOgg(fullScaleTone(), 1, RATE);
        return s.loadStreamFromMemoryCopy(ogg.data(), static_cast<int64_t>(ogg.size()));
    }

    // Plays on until the tone is at its crest; answers the last sample rendered.
    static float playToCrest()
    {
        // Past the start, then on to a quarter period after a whole one.
        std::vector<float> out = SoundFixtures::render(RATE / 4, STEP);
        int64_t done = RATE / 4;
        int64_t rest = (PERIOD / 4 - done % PERIOD + PERIOD) % PERIOD + 1;
        std::vector<float> tail = SoundFixtures::render(rest, STEP);
        return tail[tail.size() - 2];
    }
};

// What the test does to stop the tone, and how the sound must look afterwards.
enum Way { STOP_SAMPLE, PAUSE_LOOPING_SAMPLE, DELETE_SAMPLE, STOP_STREAM, PAUSE_STREAM, DELETE_STREAM, SUSPEND };

const char* nameOf(Way way)
{
    const char* names[] = {"stopSample", "pause of a looping sample", "deleting a sample",
                           "stopStream", "pause of a stream", "deleting a stream",
                           "suspendAll"};
    return names[way];
}

}  // namespace

TEST_F(ZSoundStop, EveryWayOfStoppingFadesOutInTheSoundThread)
{
    const Way ways[] = {STOP_SAMPLE, PAUSE_LOOPING_SAMPLE, DELETE_SAMPLE, STOP_STREAM,
                        PAUSE_STREAM, DELETE_STREAM, SUSPEND};
    for (Way way : ways) {
        SCOPED_TRACE(nameOf(way));
        bool stream = way == STOP_STREAM || way == PAUSE_STREAM || way == DELETE_STREAM;
        ZSound* s = new ZSound();
        ASSERT_TRUE(stream ? loadStream(*s) : loadLooping(*s));
        if (stream)
            s->playStream(true);
        else
            s->playSample();
        uint32_t voice = ZSoundTest::voice(*s, 0);
        float before = playToCrest();
        ASSERT_GT(std::fabs(before), 0.55f) << "the tone is not at its crest";

        switch (way) {
        case STOP_SAMPLE: s->stopSample(); break;
        case PAUSE_LOOPING_SAMPLE:
        case PAUSE_STREAM: s->pause(true); break;
        case STOP_STREAM: s->stopStream(); break;
        case DELETE_SAMPLE:
        case DELETE_STREAM:
            delete s;
            s = nullptr;
            break;
        case SUSPEND: ZSound::suspendAll(); break;
        }
        // The game sees the sound stopped at once, but the voice is still there, turned
        // down: the call did not wait for the mix, and the sound thread ends the voice.
        if (s) {
            EXPECT_FALSE(s->isPlaying());
        }
        EXPECT_EQ(AL_PLAYING, voiceState(voice));
        EXPECT_EQ(1, ZSoundTest::pendingFades());

        std::vector<float> out = SoundFixtures::render(RATE / 5, STEP);
        float step = largestStep(out, before);
        int64_t last = SoundFixtures::lastAudible(out, 1e-6f);
        std::printf("[measured] %s at the crest (%.3f): largest step %.5f, silent after %lld frames\n",
                    nameOf(way), before, step, static_cast<long long>(last + 1));
        // The fade is heard after the call returned, and nothing is cut.
        EXPECT_GT(std::fabs(out[0]), 0.5f);
        EXPECT_LT(step, MAX_STEP);
        EXPECT_LE(last + 1, 2 * STEP);
        EXPECT_EQ(0, ZSoundTest::pendingFades());
        if (way == PAUSE_LOOPING_SAMPLE || way == PAUSE_STREAM || way == SUSPEND) {
            EXPECT_EQ(AL_PAUSED, voiceState(voice));
        } else if (way == STOP_SAMPLE || way == STOP_STREAM) {
            EXPECT_EQ(AL_STOPPED, voiceState(voice));
        } else {
            EXPECT_FALSE(alIsSource(voice));
        }
        ZSound::resumeAll();
        delete s;
    }
}

TEST_F(ZSoundStop, ASoundStartedRightAfterItsStopPlaysOnAtFullLevel)
{
    // Started again before the thread has stopped it, and after: each time the stop that was
    // under way must not silence the new start.
    for (bool afterTheFade : {false, true}) {
        SCOPED_TRACE(afterTheFade ? "after the fade" : "before the fade");
        ZSound sample, stream;
        ASSERT_TRUE(loadLooping(sample));
        ASSERT_TRUE(loadStream(stream));
        sample.playSample();
        SoundFixtures::render(RATE / 4, STEP);
        sample.stopSample();
        if (afterTheFade)
            SoundFixtures::render(RATE / 10, STEP);
        sample.playSample();
        EXPECT_TRUE(sample.isPlaying());
        std::vector<float> out = SoundFixtures::render(RATE / 2, STEP);
        EXPECT_GT(SoundFixtures::peak(out, RATE / 4, RATE / 2), 0.55f);
        EXPECT_TRUE(sample.isPlaying());
        sample.stopSample();

        stream.playStream(true);
        SoundFixtures::render(RATE / 4, STEP);
        stream.stopStream();
        if (afterTheFade)
            SoundFixtures::render(RATE / 10, STEP);
        stream.playStream(true);
        EXPECT_TRUE(stream.isPlaying());
        out = SoundFixtures::render(RATE / 2, STEP);
        EXPECT_GT(SoundFixtures::peak(out, RATE / 4, RATE / 2), 0.55f);
        EXPECT_TRUE(stream.isPlaying());
    }
}

TEST_F(ZSoundStop, APauseUndoneBeforeOrAfterItsFadeGoesOnWithoutAStep)
{
    for (bool stream : {false, true}) {
        for (bool afterTheFade : {false, true}) {
            SCOPED_TRACE(std::string(stream ? "stream" : "sample") +
                         (afterTheFade ? ", after the fade" : ", before the fade"));
            ZSound s;
            ASSERT_TRUE(stream ? loadStream(s) : loadLooping(s));
            if (stream)
                s.playStream(true);
            else
                s.playSample();
            float before = playToCrest();
            s.pause(true);
            if (afterTheFade) {
                std::vector<float> paused = SoundFixtures::render(RATE / 5, STEP);
                EXPECT_EQ(0.0f, SoundFixtures::peak(paused, 2 * STEP, RATE / 5));
                before = paused[paused.size() - 2];
            }
            s.pause(false);
            EXPECT_TRUE(s.isPlaying());
            // The tone comes back without a step (the voice went down to silence before it
            // was paused, so the mixer brings it up again), and no pause is left to silence
            // it later.
            std::vector<float> out = SoundFixtures::render(RATE / 2, STEP);
            std::printf("[measured] %s resumed %s its fade: largest step %.5f\n",
                        stream ? "stream" : "sample", afterTheFade ? "after" : "before",
                        largestStep(out, before));
            EXPECT_LT(largestStep(out, before), MAX_STEP);
            EXPECT_GT(SoundFixtures::peak(out, RATE / 4, RATE / 2), 0.55f);
            EXPECT_EQ(0, ZSoundTest::pendingFades());
            EXPECT_TRUE(s.isPlaying());
        }
    }
}

TEST_F(ZSoundStop, AStopFadesEveryVoiceAndANewStartTakesAnIdleVoice)
{
    ZSound s;
    ASSERT_TRUE(loadLooping(s, 3));
    s.playSample();
    s.playSample();
    float before = playToCrest();
    s.stopSample();
    EXPECT_FALSE(s.isPlaying());
    // Started again at once: the third voice, idle, plays while the two others fade.
    s.playSample();
    EXPECT_EQ(AL_PLAYING, voiceState(ZSoundTest::voice(s, 2)));
    std::vector<float> out = SoundFixtures::render(RATE / 5, STEP);
    std::printf("[measured] two voices stopped and a third started: largest step %.5f\n",
                largestStep(out, before));
    EXPECT_LT(largestStep(out, before), 2 * MAX_STEP);
    EXPECT_EQ(AL_STOPPED, voiceState(ZSoundTest::voice(s, 0)));
    EXPECT_EQ(AL_STOPPED, voiceState(ZSoundTest::voice(s, 1)));
    EXPECT_TRUE(s.isPlaying());
}
