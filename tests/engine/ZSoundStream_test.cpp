// Streams rendered through a loopback device. The test renders in steps and lets the sound
// thread make a full pass after each, the way a real device's mixer and the thread take
// turns, so every result is exact and independent of timing.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <thread>

#include "SoundFixtures.h"
#include "ZSound.h"
#include "ZSoundVorbis.h"

namespace {

// Frames per second for both the encoded fixtures and the loopback device, so RATE frames is
// exactly one second of stream time.
const int32_t RATE = 22050;
// Frames per tone cycle; the loop length below is a whole multiple of it, so a periodic reference
// lines up across each wrap.
const int32_t PERIOD = 50;  // 441 Hz

// Best alignment found by match: the frame offset at which the reference starts in the output, the
// least-squares gain, and the largest absolute sample difference left after scaling. worst starts
// at 1e9 so the first offset tried always replaces it.
struct Match {
    int64_t offset = 0;
    double scale = 0.0;
    double worst = 1e9;
};

// Aligns the rendered left channel with k x reference (repeated when periodic, silence
// after its end otherwise) and answers the alignment with the smallest worst difference.
Match match(const std::vector<float>& out, const std::vector<float>& reference, bool periodic)
{
    Match best;
    int64_t frames = static_cast<int64_t>(out.size() / 2);
    int64_t n = static_cast<int64_t>(reference.size());
    // Tries 65 start-up delays, 0 to 64 frames; a device latency outside that range would leave
    // only poor matches.
    for (int64_t offset = 0; offset <= 64; ++offset) {
        // The reference sample expected at output frame i: silence before the offset, then either
        // wrapped with at % n (n 5500 and at 6000 give reference[500]) or, for a one-shot, zero
        // past the end, so any sound after the source's end counts against the match.
        auto ref = [&](int64_t i) -> double {
            int64_t at = i - offset;
            if (at < 0)
                return 0.0;
            if (periodic)
                return reference[static_cast<size_t>(at % n)];
            return at < n ? reference[static_cast<size_t>(at)] : 0.0;
        };
        // k = sum(out x ref) / sum(ref x ref) is the gain that best fits the output to the
        // reference at this offset; den is zero only when no reference sample falls inside the
        // output, and k is then 0.
        double num = 0.0, den = 0.0;
        for (int64_t i = 0; i < frames; ++i) {
            // Output is interleaved stereo, so i * 2 reads only the left channel of frame i.
            num += out[static_cast<size_t>(i * 2)] * ref(i);
            den += ref(i) * ref(i);
        }
        double k = den > 0.0 ? num / den : 0.0;
        double worst = 0.0;
        for (int64_t i = 0; i < frames; ++i)
            worst = std::max(worst, std::fabs(out[static_cast<size_t>(i * 2)] - k * ref(i)));
        // Strict comparison: on a tie the smaller offset stays.
        if (worst < best.worst) {
            best.offset = offset;
            best.scale = k;
            best.worst = worst;
        }
    }
    return best;
}

// What the decoder makes of an Ogg file, as floats: what the device should play.
std::vector<float> decoded(const std::vector<uint8_t>& ogg)
{
    ZSoundPcm pcm;
    EXPECT_TRUE(ZSoundVorbis::decodeAll(ogg.data(), static_cast<int64_t>(ogg.size()), &pcm));
    // Two bytes per 16-bit sample; with one channel that is one float per frame.
    std::vector<float> out(pcm.bytes.size() / 2);
    const int16_t* samples = reinterpret_cast<const int16_t*>(pcm.bytes.data());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = samples[i] / 32768.0f;
    return out;
}

std::vector<uint8_t> toneOgg(int64_t frames)
{
    return SoundFixtures::encodeOgg(SoundFixtures::tone(frames, 1, PERIOD, 0.5), 1, RATE);
}

// A callback source: an endless tone, or a given count of reads before an error.
struct ToneSource {
    // Frame counter that carries the tone's phase from one read to the next, so consecutive
    // buffers join without a jump.
    int64_t position = 0;
    // A negative value never fails; otherwise this many reads succeed before every later read
    // returns -1.
    int32_t failAfter = -1;
    int32_t reads = 0;
    // Multiplies the byte count toneRead reports, so a value of 8 tells the stream eight times
    // what was actually written.
    int64_t overclaim = 1;
    // Counts toneStart calls; tests check that pausing and resuming does not add to it.
    std::atomic<int32_t> starts{0};
};

void toneStart(void* user)
{
    ToneSource* t = static_cast<ToneSource*>(user);
    // Resetting position and reads makes a restart begin at phase 0 and count failAfter afresh.
    t->position = 0;
    t->reads = 0;
    t->starts.fetch_add(1);
}

int64_t toneRead(void* user, void* destination, int64_t count)
{
    ToneSource* t = static_cast<ToneSource*>(user);
    if (t->failAfter >= 0 && t->reads >= t->failAfter)
        return -1;
    ++t->reads;
    int16_t* out = static_cast<int16_t*>(destination);
    // count is in bytes, and mono 16-bit has 2 bytes per frame: a count of 4096 fills 2048 frames.
    int64_t frames = count / 2;
    const double pi = 3.14159265358979323846;
    for (int64_t i = 0; i < frames; ++i, ++t->position)
        out[i] = static_cast<int16_t>(16384.0 * std::sin(2.0 * pi * (t->position % PERIOD) / PERIOD));
    return frames * 2 * t->overclaim;
}

class ZSoundStream : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SoundFixtures::useLoopback(RATE); }
    static void TearDownTestSuite() { ZSound::releaseAll(); }
    // Undoes the suspend and global volume changes a test may leave behind, so the next test
    // starts from full, audible output.
    void TearDown() override
    {
        ZSound::resumeAll();
        ZSound::setGlobalVolumes(100, 100);
    }

    static bool loadOgg(ZSound& s, const std::vector<uint8_t>& ogg)
    {
        return s.loadStreamFromMemoryCopy(ogg.data(), static_cast<int64_t>(ogg.size()));
    }
};

}  // namespace

TEST_F(ZSoundStream, PlaysAsLongAsItsSourceAndStopsItself)
{
    // One second: a full buffer of 16384 frames, then a last one of 5666 that must play out.
    std::vector<uint8_t> ogg = toneOgg(RATE);
    std::vector<float> reference = decoded(ogg);
    ZSound s;
    ASSERT_TRUE(loadOgg(s, ogg));
    // A loaded, stopped sound is in the sound list; playStream moves it to the playing list.
    EXPECT_EQ(ZSoundTest::soundList(), ZSoundTest::list(s));
    s.playStream(false);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(ZSoundTest::playingList(), ZSoundTest::list(s));

    // 1.5 s leaves half a second after the source ends, so the non-periodic match also checks that
    // the tail is silent.
    std::vector<float> out = SoundFixtures::render(RATE * 3 / 2);
    int64_t first = SoundFixtures::firstAudible(out, 0.005f);
    int64_t last = SoundFixtures::lastAudible(out, 0.005f);
    Match m = match(out, reference, false);
    std::printf("[measured] one-shot stream: source %d frames, audible frames %lld..%lld "
                "(%lld), offset %lld, scale %.4f, worst difference %.6f\n",
                RATE, (long long)first, (long long)last, (long long)(last - first + 1),
                (long long)m.offset, m.scale, m.worst);
    // An audible span within 3 frames of RATE means no frames were lost or repeated where the
    // first buffer gives way to the last.
    EXPECT_NEAR(RATE, last - first + 1, 3);
    EXPECT_GT(m.scale, 0.5);
    EXPECT_LT(m.worst, 1e-3);
    // After all 22050 frames have played, stream time reads exactly one second.
    EXPECT_NEAR(1.0, s.getStreamTime(), 1e-9);

    // Two sound-thread passes let it see the source drained and return the stream to the sound
    // list.
    SoundFixtures::waitForPasses(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(ZSoundTest::soundList(), ZSoundTest::list(s));

    // It starts again from its beginning.
    s.playStream(false);
    EXPECT_TRUE(s.isPlaying());
    Match again = match(SoundFixtures::render(4000), reference, false);
    // The same offset as the first play shows the restart began at frame 0 rather than where the
    // last play stopped.
    EXPECT_EQ(m.offset, again.offset);
    EXPECT_LT(again.worst, 1e-3);
}

TEST_F(ZSoundStream, AStreamShorterThanTwoBuffersStillPlays)
{
    // 4410 frames, a fifth of a second.
    std::vector<uint8_t> ogg = toneOgg(RATE / 5);
    ZSound s;
    ASSERT_TRUE(loadOgg(s, ogg));
    s.playStream(false);
    EXPECT_TRUE(s.isPlaying());
    std::vector<float> out = SoundFixtures::render(RATE / 2);
    int64_t span = SoundFixtures::lastAudible(out, 0.005f) - SoundFixtures::firstAudible(out, 0.005f) + 1;
    std::printf("[measured] short stream: source %d frames, audible %lld frames\n", RATE / 5,
                (long long)span);
    EXPECT_NEAR(RATE / 5, span, 3);
    SoundFixtures::waitForPasses(2);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(ZSoundStream, LoopsWithoutAGapAndRestartsItsTime)
{
    // 110 whole periods, so the looped tone is seamless when nothing is dropped or doubled.
    const int64_t loopFrames = 5500;
    std::vector<uint8_t> ogg = toneOgg(loopFrames);
    std::vector<float> reference = decoded(ogg);
    ZSound s;
    ASSERT_TRUE(loadOgg(s, ogg));
    s.playStream(true);
    // One second holds 22050 / 5500, about 4.01 loops, so the stream wraps four times during the
    // render.
    std::vector<float> out = SoundFixtures::render(RATE);
    // Periodic match: a dropped or doubled frame at any wrap would shift the phase and push worst
    // above 1e-3.
    Match m = match(out, reference, true);
    std::printf("[measured] looping stream: %lld-frame loop over %d frames (%.2f loops), "
                "offset %lld, scale %.4f, worst difference %.6f, stream time %.4f s\n",
                (long long)loopFrames, RATE, double(RATE) / loopFrames, (long long)m.offset,
                m.scale, m.worst, s.getStreamTime());
    EXPECT_GT(m.scale, 0.5);
    EXPECT_LT(m.worst, 1e-3);
    EXPECT_TRUE(s.hasLooped());
    // hasLooped reports a wrap once; reading it clears it.
    EXPECT_FALSE(s.hasLooped());
    // Stream time restarts at each wrap, so it never exceeds 5500 / 22050, about 0.249 s.
    EXPECT_LE(s.getStreamTime(), double(loopFrames) / RATE + 1e-9);
    EXPECT_TRUE(s.isPlaying());
    s.stopStream();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(ZSoundTest::soundList(), ZSoundTest::list(s));
}

TEST_F(ZSoundStream, HalfStreamVolumeHalvesTheAmplitudeAndPauseIsSilent)
{
    ToneSource tone;
    ZSound s;
    // Mono 16-bit callback stream whose buffers hold 8192 bytes, that is 4096 frames.
    s.streamFromCallback(1, 16, RATE, &toneStart, &toneRead, &tone, 8192);
    EXPECT_EQ(Z_SOUND_FORMAT_MONO16, ZSoundTest::format(s));
    s.playStream(false);
    // toneStart runs once when play begins.
    EXPECT_EQ(1, tone.starts.load());
    // OpenAL fades a gain change in over one rendered step; measure after it.
    float full = SoundFixtures::peak(SoundFixtures::render(6144), 4096, 6144);
    // Gain is computeGain(100, 50) = 0.5 here, so the peak should halve.
    ZSound::setGlobalVolumes(50, 100);
    float half = SoundFixtures::peak(SoundFixtures::render(6144), 4096, 6144);
    std::printf("[measured] stream peak at volume 100: %.5f, at 50: %.5f, ratio %.5f\n", full, half,
                half / full);
    EXPECT_GT(full, 0.2f);
    EXPECT_NEAR(0.5, half / full, 0.001);

    s.pause(true);
    EXPECT_FALSE(s.isPlaying());
    // After the fade, which takes the first rendered step.
    float paused = SoundFixtures::peak(SoundFixtures::render(8192), 2048, 8192);
    std::printf("[measured] peak while paused: %.7f\n", paused);
    EXPECT_EQ(0.0f, paused);
    s.pause(false);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(half, SoundFixtures::peak(SoundFixtures::render(4000), 1000, 4000), 0.01);
    EXPECT_EQ(1, tone.starts.load());
}

TEST_F(ZSoundStream, StopMovesTheStreamAndPauseNeedsAPlayingStream)
{
    std::vector<uint8_t> ogg = toneOgg(RATE);
    ZSound s;
    ASSERT_TRUE(loadOgg(s, ogg));
    s.pause(true);
    // Pausing a stream that is loaded but not playing leaves it unpaused, and pause(false) does
    // not start it.
    EXPECT_FALSE(ZSoundTest::isPaused(s));
    s.pause(false);
    EXPECT_FALSE(s.isPlaying());

    s.playStream(false);
    SoundFixtures::render(2048);
    s.stopStream();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(ZSoundTest::soundList(), ZSoundTest::list(s));
    // Silent once the fade, the first rendered step, is over.
    EXPECT_EQ(0.0f, SoundFixtures::peak(SoundFixtures::render(4096), 2048, 4096));
    // A second stop on an already stopped stream changes nothing.
    s.stopStream();
    EXPECT_EQ(ZSoundTest::soundList(), ZSoundTest::list(s));
}

TEST_F(ZSoundStream, SuspendHoldsStreamsAndResumeGoesOn)
{
    std::vector<uint8_t> ogg = toneOgg(RATE);
    ZSound playing, idle;
    ASSERT_TRUE(loadOgg(playing, ogg));
    ASSERT_TRUE(loadOgg(idle, ogg));
    playing.playStream(true);
    SoundFixtures::render(2048);

    ZSound::suspendAll();
    EXPECT_FALSE(playing.isPlaying());
    EXPECT_EQ(0.0f, SoundFixtures::peak(SoundFixtures::render(4096), 2048, 4096));
    // Nothing starts, stops or resumes while suspended.
    playing.stopStream();
    playing.pause(false);
    idle.playStream(false);
    // The playing stream stays in the playing list and the idle one in the sound list, proving
    // that all three calls were ignored.
    EXPECT_EQ(ZSoundTest::playingList(), ZSoundTest::list(playing));
    EXPECT_EQ(ZSoundTest::soundList(), ZSoundTest::list(idle));

    ZSound::resumeAll();
    EXPECT_TRUE(playing.isPlaying());
    // resumeAll restarts only streams that were playing when suspended; idle was refused earlier
    // and stays stopped.
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_GT(SoundFixtures::peak(SoundFixtures::render(4096), 0, 4096), 0.2f);
}

TEST_F(ZSoundStream, DeletingAStreamInAnyStateLeavesNoTrace)
{
    std::vector<uint8_t> ogg = toneOgg(RATE);
    // ENDING plays once and renders 20000 frames, past the first 16384-frame buffer, so it is
    // deleted while its last buffer is playing.
    enum { PLAYING, PAUSED, SUSPENDED, ENDING } modes[] = {PLAYING, PAUSED, SUSPENDED, ENDING};
    for (auto mode : modes) {
        SCOPED_TRACE(mode);
        ZSound* s = new ZSound();
        ASSERT_TRUE(loadOgg(*s, ogg));
        s->playStream(mode != ENDING);
        SoundFixtures::render(mode == ENDING ? 20000 : 2048);
        if (mode == PAUSED)
            s->pause(true);
        if (mode == SUSPENDED)
            ZSound::suspendAll();
        delete s;
        // Resuming after the delete must not reach the deleted stream, including in the SUSPENDED
        // case.
        ZSound::resumeAll();
        // The sound thread goes on over the lists without the deleted stream.
        SoundFixtures::waitForPasses(3);
        ZSound next;
        ASSERT_TRUE(loadOgg(next, ogg));
        next.playStream(false);
        // A fresh stream being audible shows that the lists and the sound thread survived the
        // delete.
        EXPECT_GT(SoundFixtures::peak(SoundFixtures::render(4096), 0, 4096), 0.2f);
    }
}

TEST_F(ZSoundStream, CallbackStreamsCheckWhatTheyAreGiven)
{
    ToneSource tone;
    ZSound s;
    // Stereo 8-bit is accepted with no start function.
    s.streamFromCallback(2, 8, RATE, nullptr, &toneRead, &tone, 4096);
    EXPECT_TRUE(ZSoundTest::isLoaded(s));
    EXPECT_EQ(Z_SOUND_FORMAT_STEREO8, ZSoundTest::format(s));
    const struct {
        const char* name;
        ZSoundReadFunction read;
        int64_t rate;
        int64_t bufferSize;
    } refused[] = {{"no read function", nullptr, RATE, 4096},
                   {"buffer size 0", &toneRead, RATE, 0},
                   {"rate 0", &toneRead, 0, 4096}};
    for (const auto& c : refused) {
        // Each refused call unloads s, even though it was loaded before, and playStream then does
        // nothing.
        s.streamFromCallback(1, 16, c.rate, nullptr, c.read, &tone, c.bufferSize);
        EXPECT_FALSE(ZSoundTest::isLoaded(s)) << c.name;
        s.playStream(false);
        EXPECT_FALSE(s.isPlaying()) << c.name;
    }
}

TEST_F(ZSoundStream, ACallbackClaimingTooMuchOrFailingIsContained)
{
    ToneSource greedy;
    greedy.overclaim = 8;
    ZSound s;
    s.streamFromCallback(1, 16, RATE, &toneStart, &toneRead, &greedy, 4096);
    s.playStream(false);
    // Even told eight times the bytes that were written, the stream still plays.
    EXPECT_GT(SoundFixtures::peak(SoundFixtures::render(4096), 0, 4096), 0.2f);

    ToneSource failing;
    failing.failAfter = 3;
    s.streamFromCallback(1, 16, RATE, &toneStart, &toneRead, &failing, 4096);
    s.playStream(false);
    EXPECT_TRUE(s.isPlaying());
    // Three buffers of 2048 frames, then the error ends the stream once they played out.
    std::vector<float> out = SoundFixtures::render(12000);
    // Mono 16-bit with 4096-byte buffers gives 2048 frames each; three good reads end audible
    // output near frame 6144.
    EXPECT_NEAR(3 * 2048, SoundFixtures::lastAudible(out, 0.005f) + 1, 3);
    SoundFixtures::waitForPasses(2);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(ZSoundStream, LoadingKeepsOrUnloadsAsDocumented)
{
    std::vector<uint8_t> ogg = toneOgg(RATE / 4);
    ZSound s;
    ASSERT_TRUE(loadOgg(s, ogg));
    EXPECT_FALSE(s.loadStream("/nonexistent/folder/track.ogg"));
    // A file that cannot be opened leaves the earlier stream loaded.
    EXPECT_TRUE(ZSoundTest::isLoaded(s));
    std::vector<uint8_t> wave = SoundFixtures::monoWave({1, 2, 3}, 8000);
    EXPECT_FALSE(s.loadStreamFromMemoryCopy(wave.data(), static_cast<int64_t>(wave.size())));
    // Bytes that open but are not Ogg do unload the earlier stream.
    EXPECT_FALSE(ZSoundTest::isLoaded(s));

    // Taking the bytes over: kept by the caller on failure, owned by the sound on success.
    uint8_t* bytes = new uint8_t[ogg.size()];
    std::memcpy(bytes, ogg.data(), ogg.size());
    EXPECT_FALSE(s.loadStreamFromMemory(bytes, 20));
    EXPECT_TRUE(s.loadStreamFromMemory(bytes, static_cast<int64_t>(ogg.size())));
    s.playStream(false);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(ZSoundStream, ReleaseAllLeavesEverySoundInTheSoundList)
{
    std::vector<uint8_t> ogg = toneOgg(RATE);
    {
        ZSound playing, suspended;
        ASSERT_TRUE(loadOgg(playing, ogg));
        ASSERT_TRUE(loadOgg(suspended, ogg));
        playing.playStream(true);
        suspended.playStream(true);
        ZSound::suspendAll();
        ZSound::releaseAll();
        // releaseAll returns both streams to the sound list, the suspended one as well as the
        // playing one, and unloads them.
        EXPECT_EQ(ZSoundTest::soundList(), ZSoundTest::list(playing));
        EXPECT_EQ(ZSoundTest::soundList(), ZSoundTest::list(suspended));
        EXPECT_FALSE(ZSoundTest::isLoaded(playing));
        EXPECT_FALSE(playing.isPlaying());
    }
    // The next sound starts the system again.
    ZSound s;
    ASSERT_TRUE(loadOgg(s, ogg));
    s.playStream(false);
    EXPECT_GT(SoundFixtures::peak(SoundFixtures::render(4096), 0, 4096), 0.2f);
}

// No waiting for passes here: the main thread keeps calling into streams while the sound
// thread refills and ends them, which ThreadSanitizer checks for races.
TEST_F(ZSoundStream, MainThreadCallsDoNotRaceTheSoundThread)
{
    std::vector<uint8_t> shortTrack = toneOgg(RATE / 10);
    ZSound oneShot, looping;
    ASSERT_TRUE(loadOgg(oneShot, shortTrack));
    ASSERT_TRUE(loadOgg(looping, shortTrack));
    looping.playStream(true);
    // Room for 512 stereo frames.
    std::vector<float> out(2 * 512);
    int32_t restarts = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    // Runs for 1.5 s of wall time, using renderNow without waiting for sound-thread passes, so
    // main-thread calls overlap refills and stream ends.
    for (int32_t i = 0; std::chrono::steady_clock::now() < end; ++i) {
        // The 2205-frame one-shot is restarted each time the sound thread has ended it.
        if (!oneShot.isPlaying()) {
            oneShot.playStream(false);
            ++restarts;
        }
        SoundFixtures::renderNow(out.data(), 512);
        oneShot.getStreamTime();
        looping.hasLooped();
        looping.setVolume(i % 2 ? 100 : 60);
        ZSound::setGlobalVolumes(i % 3 ? 100 : 80, 100);
        // Paused only on iterations where i % 4 is 1, so pause and unpause alternate across the
        // run.
        looping.pause(i % 4 == 1);
        if (i % 50 == 25) {
            ZSound::suspendAll();
            ZSound::resumeAll();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("[measured] %d restarts of a 0.1 s stream in 1.5 s\n", restarts);
    // At least two restarts show that the sound thread ended the one-shot during the run.
    EXPECT_GE(restarts, 2);
}
