// Whole-sample Ogg Vorbis decoding from memory, on files encoded in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "SoundFixtures.h"
#include "ZSoundVorbis.h"

namespace {

// Offsets of the Ogg pages in a file.
std::vector<size_t> pageStarts(const std::vector<uint8_t>& ogg)
{
    std::vector<size_t> starts;
    // A byte-by-byte search for the "OggS" marker.
    for (size_t i = 0; i + 4 <= ogg.size(); ++i) {
        if (std::memcmp(&ogg[i], "OggS", 4) == 0)
            starts.push_back(i);
    }
    return starts;
}

}  // namespace

TEST(ZSoundVorbis, DecodesMonoAndStereoToTheirLength)
{
    for (int32_t channels : {1, 2}) {
        SCOPED_TRACE(channels);
        // 11025 frames, half a second at 22050, for each channel count.
        std::vector<int16_t> source = SoundFixtures::tone(11025, channels, 50, 0.5);
        std::vector<uint8_t> ogg = SoundFixtures::encodeOgg(source, channels, 22050);
        ZSoundPcm pcm;
        ASSERT_TRUE(ZSoundVorbis::decodeAll(ogg.data(), static_cast<int64_t>(ogg.size()), &pcm));
        EXPECT_EQ(channels == 1 ? Z_SOUND_FORMAT_MONO16 : Z_SOUND_FORMAT_STEREO16, pcm.format);
        EXPECT_EQ(22050, pcm.rate);
        // The source holds frames x channels int16 samples, 2 bytes each.
        ASSERT_EQ(source.size() * 2, pcm.bytes.size());
        // Lossy, but the tone must come back close to what went in.
        const int16_t* decoded = reinterpret_cast<const int16_t*>(pcm.bytes.data());
        double worst = 0.0;
        // The 1000 samples at each end are skipped; the rest must stay within 5% of full scale,
        // about 1638 counts.
        for (size_t i = 1000; i < source.size() - 1000; ++i)
            worst = std::max(worst, std::fabs(double(decoded[i]) - double(source[i])));
        EXPECT_LT(worst, 0.05 * 32768);
    }
}

TEST(ZSoundVorbis, RefusesMoreThanTwoChannelsAndGarbage)
{
    std::vector<uint8_t> surround =
        SoundFixtures::encodeOgg(SoundFixtures::tone(2000, 3, 50, 0.5), 3, 22050);
    std::vector<uint8_t> garbage(4000, 0x5A);
    std::vector<uint8_t> wave = SoundFixtures::monoWave({1, 2, 3}, 8000);
    for (const std::vector<uint8_t>* bytes : {&surround, &garbage, &wave}) {
        ZSoundPcm pcm;
        EXPECT_FALSE(ZSoundVorbis::decodeAll(bytes->data(), static_cast<int64_t>(bytes->size()), &pcm));
        EXPECT_TRUE(pcm.bytes.empty());
    }
    ZSoundPcm pcm;
    EXPECT_FALSE(ZSoundVorbis::decodeAll(nullptr, 0, &pcm));
}

TEST(ZSoundVorbis, SkipsAHoleLeftByALostPage)
{
    // Three seconds of mono, so there are enough audio pages to lose one from the middle.
    std::vector<int16_t> source = SoundFixtures::tone(66150, 1, 50, 0.5);
    std::vector<uint8_t> ogg = SoundFixtures::encodeOgg(source, 1, 22050);
    std::vector<size_t> pages = pageStarts(ogg);
    // Headers take the first pages; drop one audio page from the middle.
    ASSERT_GE(pages.size(), 5u);
    size_t drop = pages.size() / 2;
    // Keeps everything before page drop, then joins everything from page drop + 1 onward.
    std::vector<uint8_t> holed(ogg.begin(), ogg.begin() + pages[drop]);
    holed.insert(holed.end(), ogg.begin() + pages[drop + 1], ogg.end());

    ZSoundPcm pcm;
    ASSERT_TRUE(ZSoundVorbis::decodeAll(holed.data(), static_cast<int64_t>(holed.size()), &pcm));
    // Source is 132300 bytes of int16. The result must hold more than half that many bytes,
    // showing decoding went on past the hole, yet fewer than the whole, since a page is gone.
    EXPECT_GT(pcm.bytes.size(), source.size());
    EXPECT_LT(pcm.bytes.size(), source.size() * 2);
}

TEST(ZSoundVorbis, TruncatedFilesAreSafe)
{
    std::vector<uint8_t> ogg = SoundFixtures::encodeOgg(SoundFixtures::tone(8000, 2, 40, 0.5), 2, 22050);
    // Cuts inside the first page header, inside the headers, and inside the audio. Failure is
    // allowed; success must give whole 4-byte stereo 16-bit frames.
    for (size_t size : {size_t(0), size_t(27), size_t(100), ogg.size() / 3, ogg.size() / 2, ogg.size() - 1}) {
        std::vector<uint8_t> cut(ogg.begin(), ogg.begin() + size);
        ZSoundPcm pcm;
        if (ZSoundVorbis::decodeAll(cut.data(), static_cast<int64_t>(size), &pcm)) {
            EXPECT_EQ(0u, pcm.bytes.size() % 4) << size;
        }
    }
}
