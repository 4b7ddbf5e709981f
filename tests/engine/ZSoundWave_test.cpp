// The WAVE reader against well-formed, odd and hostile files.
#include <gtest/gtest.h>

#include <cstring>

#include "SoundFixtures.h"
#include "ZSoundWave.h"

using SoundFixtures::WaveBuilder;

namespace {

// Expected outcome of parsing file; the format, rate and dataBytes of refused cases are 0 and
// never checked.
struct WaveCase {
    const char* name;
    std::vector<uint8_t> file;
    bool ok;
    int32_t format;
    int64_t rate;
    size_t dataBytes;
};

// Takes the bytes by value, so truncating leaves the builder's output untouched.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

std::vector<WaveCase> waveCases()
{
    const uint16_t PCM = 1;
    // The cases show that data is cut to whole frames (103 bytes of 4-byte stereo 16-bit frames
    // gives 100) and to what the file holds (a claim of 100000 with 42 present gives 40). A RIFF
    // size of 4 + 24 + 8 + 10 ends 10 bytes into the data, which gives 10. Chunks other than fmt
    // and data are skipped in any order. A missing data chunk still succeeds with no bytes, but a
    // missing or short format chunk fails. Extensible files need a PCM subformat.
    return {
        {"mono 16-bit", WaveBuilder().format(PCM, 1, 22050, 16).data(100).build(), true,
         Z_SOUND_FORMAT_MONO16, 22050, 100},
        {"mono 8-bit", WaveBuilder().format(PCM, 1, 8000, 8).data(33).build(), true,
         Z_SOUND_FORMAT_MONO8, 8000, 33},
        {"stereo 8-bit", WaveBuilder().format(PCM, 2, 11025, 8).data(40).build(), true,
         Z_SOUND_FORMAT_STEREO8, 11025, 40},
        {"stereo 16-bit", WaveBuilder().format(PCM, 2, 44100, 16).data(64).build(), true,
         Z_SOUND_FORMAT_STEREO16, 44100, 64},
        {"extensible PCM", WaveBuilder().formatExtensible(2, 44100, 16, PCM).data(16).build(), true,
         Z_SOUND_FORMAT_STEREO16, 44100, 16},
        {"extensible float", WaveBuilder().formatExtensible(2, 44100, 16, 3).data(16).build(), false,
         0, 0, 0},
        {"extensible, format chunk too short",
         WaveBuilder().format(0xFFFE, 2, 44100, 16).data(8).build(), false, 0, 0, 0},
        {"data before format, other chunks skipped",
         WaveBuilder().chunk("LIST", {1, 2, 3, 4, 5, 6}).data(8).format(PCM, 1, 22050, 16).build(),
         true, Z_SOUND_FORMAT_MONO16, 22050, 8},
        {"no data chunk is an empty sample", WaveBuilder().format(PCM, 1, 22050, 16).build(), true,
         Z_SOUND_FORMAT_MONO16, 22050, 0},
        {"odd data length cut to whole frames",
         WaveBuilder().format(PCM, 2, 22050, 16).data(103).build(), true, Z_SOUND_FORMAT_STEREO16,
         22050, 100},
        {"data claiming more than the file holds",
         WaveBuilder().format(PCM, 2, 22050, 16).chunkClaiming("data", 100000, std::vector<uint8_t>(42))
             .build(),
         true, Z_SOUND_FORMAT_STEREO16, 22050, 40},
        {"RIFF size beyond the file end",
         WaveBuilder().format(PCM, 1, 22050, 16).data(20).riffSize(0xFFFFFFF0u).build(), true,
         Z_SOUND_FORMAT_MONO16, 22050, 20},
        {"RIFF size ending inside the data",
         WaveBuilder().format(PCM, 1, 22050, 16).data(50).riffSize(4 + 24 + 8 + 10).build(), true,
         Z_SOUND_FORMAT_MONO16, 22050, 10},
        // 0xFFFFFFF8 + 8 wraps to 0 in 32 bits and would walk back onto the same chunk.
        {"chunk size that wraps 32 bits",
         WaveBuilder().format(PCM, 1, 22050, 16).chunkClaiming("junk", 0xFFFFFFF8u, {}).data(10)
             .build(),
         true, Z_SOUND_FORMAT_MONO16, 22050, 0},
        {"huge chunk before the format",
         WaveBuilder().chunkClaiming("junk", 0xFFFFFFFFu, {}).format(PCM, 1, 22050, 16).build(),
         false, 0, 0, 0},
        {"24 bits", WaveBuilder().format(PCM, 1, 22050, 24).data(30).build(), false, 0, 0, 0},
        {"32-bit float", WaveBuilder().format(3, 1, 22050, 32).data(32).build(), false, 0, 0, 0},
        {"a-law", WaveBuilder().format(6, 1, 8000, 8).data(32).build(), false, 0, 0, 0},
        {"ADPCM", WaveBuilder().format(2, 1, 22050, 4).data(32).build(), false, 0, 0, 0},
        {"three channels", WaveBuilder().format(PCM, 3, 22050, 16).data(30).build(), false, 0, 0, 0},
        {"no channels", WaveBuilder().format(PCM, 0, 22050, 16).data(30).build(), false, 0, 0, 0},
        {"rate 0", WaveBuilder().format(PCM, 1, 0, 16).data(30).build(), false, 0, 0, 0},
        {"format chunk too short",
         WaveBuilder().chunk("fmt ", {1, 0, 1, 0, 0x22, 0x56, 0, 0}).data(10).build(), false, 0, 0, 0},
        {"format chunk cut by the file end",
         cut(WaveBuilder().format(PCM, 1, 22050, 16).build(), 12 + 8 + 10), false, 0, 0, 0},
        {"RIFF size below 12", WaveBuilder().format(PCM, 1, 22050, 16).data(10).riffSize(11).build(),
         false, 0, 0, 0},
        {"no format chunk", WaveBuilder().data(10).build(), false, 0, 0, 0},
        {"not RIFF", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0, 0, 0},
        {"not WAVE", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, false, 0, 0, 0},
        {"header only", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0, 0, 0},
        {"eight bytes", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, false, 0, 0, 0},
        {"empty", {}, false, 0, 0, 0},
    };
}

}  // namespace

TEST(ZSoundWave, ParsesOrRefusesEachFile)
{
    for (const WaveCase& c : waveCases()) {
        SCOPED_TRACE(c.name);
        ZSoundPcm pcm;
        // An exact-size copy lets AddressSanitizer see any read past the end.
        std::vector<uint8_t> file(c.file);
        // An empty file is passed as null with size 0, so that path is tested too.
        bool ok = ZSoundWave::parse(file.empty() ? nullptr : file.data(),
                                    static_cast<int64_t>(file.size()), &pcm);
        ASSERT_EQ(c.ok, ok);
        if (!ok)
            continue;
        EXPECT_EQ(c.format, pcm.format);
        EXPECT_EQ(c.rate, pcm.rate);
        EXPECT_EQ(c.dataBytes, pcm.bytes.size());
    }
}

TEST(ZSoundWave, KeepsTheDataBytes)
{
    std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768};
    // Five mono 16-bit samples at 8000 Hz.
    std::vector<uint8_t> file = SoundFixtures::monoWave(samples, 8000);
    ZSoundPcm pcm;
    ASSERT_TRUE(ZSoundWave::parse(file.data(), static_cast<int64_t>(file.size()), &pcm));
    ASSERT_EQ(samples.size() * 2, pcm.bytes.size());
    // The data must come back byte for byte as the host's int16 array.
    EXPECT_EQ(0, std::memcmp(pcm.bytes.data(), samples.data(), pcm.bytes.size()));
}

TEST(ZSoundWave, EveryPrefixOfAFileIsSafe)
{
    std::vector<uint8_t> whole =
        WaveBuilder().chunk("LIST", {9, 9}).format(1, 2, 22050, 16).data(12).build();
    // Every length from 0 up to and including the whole file; a success must always hold whole
    // 4-byte frames.
    for (size_t size = 0; size <= whole.size(); ++size) {
        std::vector<uint8_t> prefix(whole.begin(), whole.begin() + size);
        ZSoundPcm pcm;
        bool ok = ZSoundWave::parse(prefix.data(), static_cast<int64_t>(size), &pcm);
        if (ok) {
            EXPECT_EQ(0u, pcm.bytes.size() % 4) << size;
        }
    }
}
