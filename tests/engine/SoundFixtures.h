// Shared pieces of the sound tests: WAVE files built chunk by chunk, tones, Ogg Vorbis
// encoded in memory, and a loopback device rendered in steps the sound thread keeps up with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZSound.h"
#include "ZSoundFade.h"
#include "ZSoundSystem.h"

namespace SoundFixtures {

// A RIFF WAVE file assembled from chunks; the RIFF size is right unless overridden.
class WaveBuilder {
public:
    WaveBuilder& chunk(const char* id, const std::vector<uint8_t>& body);
    // A chunk whose header claims a size other than its body's.
    WaveBuilder& chunkClaiming(const char* id, uint32_t claimed, const std::vector<uint8_t>& body);
    // A "fmt " chunk; extra adds that many zero bytes after the 16 standard ones.
    WaveBuilder& format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                        size_t extra = 0);
    // The extensible layout (tag 0xFFFE), whose sub-format names the real tag.
    WaveBuilder& formatExtensible(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t subTag);
    WaveBuilder& data(size_t bytes);
    WaveBuilder& riffSize(uint32_t size);
    std::vector<uint8_t> build() const;

private:
    std::vector<uint8_t> m_chunks;
    bool m_riffSizeSet = false;
    uint32_t m_riffSize = 0;
};

// A 16-bit mono PCM WAVE of the given samples.
std::vector<uint8_t> monoWave(const std::vector<int16_t>& samples, uint32_t rate);

// Interleaved 16-bit sine of the given period in frames, starting at phase 0.
std::vector<int16_t> tone(int64_t frames, int32_t channels, int32_t period, double amplitude);

// Encodes interleaved 16-bit samples as Ogg Vorbis.
std::vector<uint8_t> encodeOgg(const std::vector<int16_t>& samples, int32_t channels,
                               int32_t rate);

// Uses a loopback device at this rate from the next start of the sound system on, and holds
// the engine's clock still: like the mix, time then moves only when the test says, so a fade
// ends when its ramp is rendered and never because the test ran slowly. 0 goes back to the
// default device and the real clock. Called while no sound thread runs.
void useLoopback(int32_t rate);
// Moves the held clock on by ms.
void advanceClock(int64_t ms);
// Waits until the sound thread has made count more passes (fails the test after 10 s).
void waitForPasses(int32_t count);
// Renders frames of stereo float output in steps of at most step frames, letting the sound
// thread make a full pass after each step so that no queued buffer runs dry.
std::vector<float> render(int64_t frames, int32_t step = 2048);
// Renders once, without waiting for the sound thread.
void renderNow(float* stereo, int32_t frames);
// The left channel's largest magnitude from frame first (inclusive) to last (exclusive).
float peak(const std::vector<float>& stereo, int64_t first, int64_t last);
// Index of the first and last frame whose left sample is above threshold; -1 when none.
int64_t firstAudible(const std::vector<float>& stereo, float threshold);
int64_t lastAudible(const std::vector<float>& stereo, float threshold);

}  // namespace SoundFixtures

// Reads what the sound keeps private, under the sound lock (the sound thread changes a
// playing stream's flags and list).
class ZSoundTest {
public:
    static int64_t voiceCount(const ZSound& s) { return read(s, &ZSound::m_voiceCount); }
    static uint32_t voice(const ZSound& s, int32_t i) { return s.m_voices[i]; }
    static uint32_t buffer(const ZSound& s, int32_t i) { return s.m_buffers[i]; }
    static bool isLoaded(const ZSound& s) { return read(s, &ZSound::m_loaded); }
    static bool isPaused(const ZSound& s) { return read(s, &ZSound::m_paused); }
    static int32_t format(const ZSound& s) { return read(s, &ZSound::m_format); }
    static const void* list(const ZSound& s)
    {
        ZSoundSystem::Locked locked;
        return s.listOwner;
    }
    static const void* soundList() { return &ZSoundSystem::state().sounds; }
    // Stops, pauses and deletions the sound thread has still to carry out.
    static int32_t pendingFades()
    {
        ZSoundSystem::Locked locked;
        return ZSoundFade::pendingCount();
    }
    static const void* playingList() { return &ZSoundSystem::state().playing; }

private:
    template <class T>
    static T read(const ZSound& s, T ZSound::*field)
    {
        ZSoundSystem::Locked locked;
        return s.*field;
    }
};
