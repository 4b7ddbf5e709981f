// The sound rules that need no device.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "ZSound.h"

// Only the text after the last dot decides the type, ignoring case: .wav is 0 and .ogg is 1.
// "dir.wav/file" gives -1 because the dot lies before the last path separator; "wav" has no dot
// and gives -1; null gives -1.
TEST(ZSoundTools, SampleTypeFromTheLastExtension)
{
    const struct {
        const char* path;
        int32_t type;
    } cases[] = {
        {"sound/caw.wav", 0}, {"CAW.WAV", 0}, {"music/a.b.Ogg", 1}, {"x.ogg", 1},
        {"noextension", -1},  {"song.mp3", -1}, {"dir.wav/file", -1}, {"wav", -1},
        {"", -1},             {nullptr, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.type, ZSound::getSampleType(c.path)) << (c.path ? c.path : "(null)");
}

// The cases imply each value is clamped to 0..100, multiplied, divided by 100 in whole numbers,
// then divided by 100: 50 x 50 = 2500 gives 25 and so 0.25, while 7 x 10 = 70 gives 0 and so 0.0.
TEST(ZSoundTools, GainFormula)
{
    const struct {
        int64_t volume;
        int64_t global;
        float gain;
    } cases[] = {
        {100, 100, 1.0f},  {50, 50, 0.25f}, {7, 10, 0.0f},    {300, 100, 1.0f},
        {200, 100, 1.0f},  {0, 100, 0.0f},  {80, 100, 0.8f},  {100, 50, 0.5f},
        {50, 200, 0.5f},   {100, -1, 0.0f},
        // Clamped before multiplying: two negatives stay silent, huge values cannot overflow.
        {-50, -50, 0.0f},  {LLONG_MAX, LLONG_MAX, 1.0f}, {LLONG_MIN, LLONG_MIN, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.gain, ZSound::computeGain(c.volume, c.global))
            << c.volume << " x " << c.global;
}

// Requests are clamped to 0..16 voices, with every negative count giving 0.
TEST(ZSoundTools, VoiceCountClamp)
{
    const struct {
        int64_t requested;
        int32_t voices;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {16, 16}, {17, 16}, {20, 16}, {65537, 16}, {LLONG_MIN, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.voices, ZSound::clampVoiceCount(c.requested)) << c.requested;
}

// chooseVoice answers the first index marked false; when all are busy it answers 0, and with no
// voices it answers -1.
TEST(ZSoundTools, VoiceChoice)
{
    const bool idleFirst[] = {false, true};
    const bool idleMiddle[] = {true, true, false, false};
    const bool allBusy[] = {true, true, true};
    EXPECT_EQ(0, ZSound::chooseVoice(idleFirst, 2));
    EXPECT_EQ(2, ZSound::chooseVoice(idleMiddle, 4));
    EXPECT_EQ(0, ZSound::chooseVoice(allBusy, 3));
    EXPECT_EQ(-1, ZSound::chooseVoice(allBusy, 0));
}

TEST(ZSoundTools, FormatsAndFrameSizes)
{
    const struct {
        int32_t channels;
        int32_t bits;
        int32_t format;
        int32_t frameBytes;
    } cases[] = {
        {1, 8, Z_SOUND_FORMAT_MONO8, 1},    {1, 16, Z_SOUND_FORMAT_MONO16, 2},
        {2, 8, Z_SOUND_FORMAT_STEREO8, 2},  {2, 16, Z_SOUND_FORMAT_STEREO16, 4},
        {2, 24, Z_SOUND_FORMAT_STEREO8, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.format, ZSound::formatFor(c.channels, c.bits));
        EXPECT_EQ(c.frameBytes, ZSound::bytesPerFrame(c.format));
    }
    EXPECT_EQ(0, ZSound::bytesPerFrame(0));
}

TEST(ZSoundTools, MemorySourceStaysInsideItsBytes)
{
    const uint8_t bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ZSoundMemory m;
    m.bytes = bytes;
    m.size = sizeof bytes;
    uint8_t out[16];

    // Works like fread: it returns whole elements and advances the position by the bytes copied.
    EXPECT_EQ(4u, ZSound::memRead(out, 1, 4, &m));
    EXPECT_EQ(4, ZSound::memTell(&m));
    // Asked for more than is left: only what is left.
    EXPECT_EQ(6u, ZSound::memRead(out, 1, 100, &m));
    EXPECT_EQ(9, out[5]);
    EXPECT_EQ(0u, ZSound::memRead(out, 1, 1, &m));
    // A request whose byte count would wrap around is still clamped.
    ZSound::memSeek(&m, 8, SEEK_SET);
    // Two bytes remain at position 8; 2 x SIZE_MAX would wrap, yet the read still returns one
    // 2-byte element and ends at 10.
    EXPECT_EQ(1u, ZSound::memRead(out, 2, SIZE_MAX, &m));
    EXPECT_EQ(10, ZSound::memTell(&m));

    const struct {
        int64_t start;
        int64_t offset;
        int whence;
        long position;
    } seeks[] = {
        {0, 3, SEEK_SET, 3},   {0, 11, SEEK_SET, 10}, {5, -1, SEEK_SET, 10}, {5, 2, SEEK_CUR, 7},
        {5, 5, SEEK_CUR, 10},  {5, -2, SEEK_CUR, 10}, {2, -4, SEEK_END, 10}, {2, 0, SEEK_END, 10},
    };
    for (const auto& s : seeks) {
        m.position = s.start;
        EXPECT_EQ(0, ZSound::memSeek(&m, s.offset, s.whence));
        EXPECT_EQ(s.position, ZSound::memTell(&m)) << s.start << " " << s.offset << " " << s.whence;
    }
    EXPECT_EQ(0u, ZSound::memRead(out, 1, 1, &m));

    // memClose returns 1 and clears bytes; afterwards reads give 0, seeks return 0 and tell
    // reports 0.
    EXPECT_EQ(1, ZSound::memClose(&m));
    EXPECT_EQ(nullptr, m.bytes);
    EXPECT_EQ(0u, ZSound::memRead(out, 1, 1, &m));
    EXPECT_EQ(0, ZSound::memSeek(&m, 3, SEEK_SET));
    EXPECT_EQ(0, ZSound::memTell(&m));
}
