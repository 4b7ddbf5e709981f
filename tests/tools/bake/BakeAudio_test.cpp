// The baker's audio half: every sound, music and font file the game loads is written, decodes
// with the engine's own readers, and has the shape the game relies on (WAVE chunks the engine's
// reader can walk, loops that join without a click, music longer than the stream buffers,
// font pages that hold each glyph inside its table cell). Two bakes give identical files.
#include "Bake.h"
#include "BakeSoundsCodec.h"
#include "FB_FontTables.h"
#include "TestFolder.h"
#include "ZSoundVorbis.h"
#include "ZSoundWave.h"
#include "tools/bake/BakeTestFiles.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The engine's stream buffer: the music must fill both before it can start.
const size_t kStreamBufferBytes = 32768;

bool endsWith(const std::string& s, const char* suffix)
{
    size_t m = strlen(suffix);
    return s.size() >= m && s.compare(s.size() - m, m, suffix) == 0;
}

uint32_t le32(const uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24);
}

uint16_t le16(const uint8_t* p)
{
    return (uint16_t)(p[0] | (p[1] << 8));
}

// Decodes a sound file with the engine's readers into 16-bit samples.
bool decode(const std::string& path, ZSoundPcm* pcm)
{
    std::vector<uint8_t> bytes = readAll(path);
    if (bytes.empty())
        return false;
    if (endsWith(path, ".wav"))
        return ZSoundWave::parse(bytes.data(), (int64_t)bytes.size(), pcm);
    return ZSoundVorbis::decodeAll(bytes.data(), (int64_t)bytes.size(), pcm);
}

std::vector<float> monoSamples(const ZSoundPcm& pcm)
{
    std::vector<float> s;
    int channels = pcm.format == Z_SOUND_FORMAT_STEREO16 ? 2 : 1;
    for (size_t i = 0; i + 2 * channels <= pcm.bytes.size(); i += 2 * channels)
        s.push_back((int16_t)le16(&pcm.bytes[i]) / 32768.0f);
    return s;
}

// Zero crossings per second over a stretch of samples: a rough pitch.
double crossingRate(const std::vector<float>& s, size_t from, size_t to, double rate)
{
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        n += (s[i - 1] < 0) != (s[i] < 0);
    return n * rate / (to - from);
}

class BakeAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new TestFolder();
        s_ok = bakeSounds(s_folder->path().c_str()) && bakeMusic(s_folder->path().c_str()) &&
               bakeFonts(s_folder->path().c_str());
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_ok); }
    static std::string file(const char* dir, const char* name) { return s_folder->path() + "/" + dir + "/" + name; }

    static TestFolder* s_folder;
    static bool s_ok;
};

TestFolder* BakeAudio::s_folder = nullptr;
bool BakeAudio::s_ok = false;

TEST_F(BakeAudio, WaveFilesHaveEvenChunksTheEngineWalks)
{
    for (const char* name : kSoundFiles) {
        if (!endsWith(name, ".wav"))
            continue;
        std::vector<uint8_t> b = readAll(file("sound", name));
        ASSERT_GE(b.size(), 44u) << name;
        EXPECT_EQ(memcmp(b.data(), "RIFF", 4), 0) << name;
        EXPECT_EQ(memcmp(b.data() + 8, "WAVE", 4), 0) << name;
        EXPECT_EQ(le32(&b[4]), b.size() - 8) << name;
        // The engine's reader steps from chunk to chunk without pad bytes: every size even.
        size_t p = 12;
        bool fmt = false, data = false;
        while (p + 8 <= b.size()) {
            uint32_t size = le32(&b[p + 4]);
            EXPECT_EQ(size % 2, 0u) << name << " chunk at " << p;
            if (memcmp(&b[p], "fmt ", 4) == 0) {
                fmt = true;
                EXPECT_EQ(le16(&b[p + 8]), 1) << name << ": PCM";
                EXPECT_EQ(le16(&b[p + 10]), 1) << name << ": mono";
                EXPECT_EQ(le16(&b[p + 22]), 16) << name << ": 16 bits";
            } else if (memcmp(&b[p], "data", 4) == 0) {
                data = true;
            }
            p += 8 + size;
        }
        EXPECT_EQ(p, b.size()) << name;
        EXPECT_TRUE(fmt && data) << name;
    }
}

TEST_F(BakeAudio, EveryEffectDecodesAsShortMonoAndIsAudibleUnclippedAndDistinct)
{
    std::vector<std::vector<float>> all;
    for (const char* name : kSoundFiles) {
        ZSoundPcm pcm;
        ASSERT_TRUE(decode(file("sound", name), &pcm)) << name;
        EXPECT_EQ(pcm.format, Z_SOUND_FORMAT_MONO16) << name;
        std::vector<float> s = monoSamples(pcm);
        double seconds = (double)s.size() / pcm.rate;
        EXPECT_GT(seconds, 0.1) << name;
        EXPECT_LT(seconds, 3.0) << name;
        float peak = 0;
        size_t clipped = 0;
        for (float v : s) {
            peak = std::fmax(peak, std::fabs(v));
            clipped += std::fabs(v) >= 0.999f;
        }
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_EQ(clipped, 0u) << name;
        for (size_t k = 0; k < all.size(); ++k)
            EXPECT_NE(all[k], s) << name << " sounds the same as " << kSoundFiles[k];
        all.push_back(s);
    }
}

// A one-shot effect starts and ends at zero; a loop's last sample runs on into its first as
// smoothly as any two neighbouring samples inside it.
TEST_F(BakeAudio, EffectsStartAndEndWithoutAClick)
{
    for (const char* name : kSoundFiles) {
        ZSoundPcm pcm;
        ASSERT_TRUE(decode(file("sound", name), &pcm)) << name;
        std::vector<float> s = monoSamples(pcm);
        ASSERT_GT(s.size(), 100u);
        bool loop = false;
        for (const char* l : kLoopFiles)
            loop = loop || strcmp(l, name) == 0;
        if (!loop) {
            EXPECT_LT(std::fabs(s.front()), 0.0005f) << name;
            EXPECT_LT(std::fabs(s.back()), 0.0005f) << name;
            continue;
        }
        double sumSq = 0;
        for (size_t i = 1; i < s.size(); ++i)
            sumSq += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        double rmsStep = std::sqrt(sumSq / (s.size() - 1));
        EXPECT_LT(std::fabs(s.back() - s.front()), 3 * rmsStep + 0.01) << name << ": seam " << s.back() << " -> " << s.front();
    }
}

TEST_F(BakeAudio, PitchMovesTheWayTheEffectSays)
{
    struct Case {
        const char* name;
        bool rising;
    } cases[] = {{"laser1.wav", false}, {"laser2.ogg", false}, {"chargeup.ogg", true}};
    for (const Case& c : cases) {
        ZSoundPcm pcm;
        ASSERT_TRUE(decode(file("sound", c.name), &pcm)) << c.name;
        std::vector<float> s = monoSamples(pcm);
        size_t q = s.size() / 4;
        double early = crossingRate(s, 0, q, pcm.rate), late = crossingRate(s, 2 * q, 3 * q, pcm.rate);
        EXPECT_EQ(late > early, c.rising) << c.name << ": " << early << " -> " << late << " crossings/s";
    }
}

// The logo's howl starts once the logo is fully shown and the logo holds for 2.5 s: it must
// be over by then, and it rises into its long note and sinks at the end.
TEST_F(BakeAudio, LogoHowlRisesFallsAndEndsWithinTheHold)
{
    ZSoundPcm pcm;
    ASSERT_TRUE(decode(file("sound", "tarnwickhowl2.ogg"), &pcm));
    std::vector<float> s = monoSamples(pcm);
    EXPECT_LE((double)s.size() / pcm.rate, 2.5);
    // Count the voice's own pitch: a one-pole low-pass near 700 Hz quietens overtones and breath.
    double k = 1 - std::exp(-2 * M_PI * 700.0 / pcm.rate), y = 0;
    for (float& v : s)
        v = (float)(y += k * (v - y));
    size_t tenth = s.size() / 10;
    double start = crossingRate(s, 0, tenth, pcm.rate);
    double middle = crossingRate(s, 4 * tenth, 5 * tenth, pcm.rate);
    double end = crossingRate(s, 8 * tenth, 9 * tenth, pcm.rate);
    EXPECT_GT(middle, start * 1.15) << start << " -> " << middle;
    EXPECT_LT(end, middle * 0.9) << middle << " -> " << end;
}

TEST_F(BakeAudio, MusicTracksAreLongStereoAndDistinct)
{
    std::vector<size_t> lengths;
    for (const char* name : kMusicFiles) {
        ZSoundPcm pcm;
        ASSERT_TRUE(decode(file("music", name), &pcm)) << name;
        EXPECT_EQ(pcm.format, Z_SOUND_FORMAT_STEREO16) << name;
        EXPECT_GT(pcm.bytes.size(), 2 * kStreamBufferBytes) << name;
        double seconds = pcm.bytes.size() / 4.0 / pcm.rate;
        EXPECT_GE(seconds, 30.0) << name;
        EXPECT_LT(seconds, 120.0) << name;
        for (size_t len : lengths)
            EXPECT_NE(len, pcm.bytes.size()) << name;
        lengths.push_back(pcm.bytes.size());
    }
}

TEST_F(BakeAudio, TrueTypeFacesAreTheDejaVuFiles)
{
    struct Case {
        const char* name;
        const char* source;
    } cases[] = {{"vbold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
                 {"v.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}};
    for (const Case& c : cases) {
        std::vector<uint8_t> baked = readAll(file("f", c.name));
        ASSERT_GE(baked.size(), 4u) << c.name;
        EXPECT_EQ(le32(baked.data()), 0x00000100u) << c.name << ": TrueType signature";
        EXPECT_EQ(baked, readAll(c.source)) << c.name;
    }
}

// Each page holds every glyph of its table inside the cell: ink somewhere in the cell (a blank
// for the space), in the font's colour (dark for the widget font, which writes on light fills;
// white for the others), and nothing on the cell's last column and row, which the reader also
// draws, nor on the one-texel ring around the cell that a scaled, filtered draw reads.
TEST_F(BakeAudio, FontPagesMatchTheirGlyphTables)
{
    for (int font = 0; font < FB_FONT_COUNT; ++font) {
        const FB_BitmapFontRow* row = FB_FontTables::getRow(font);
        png_image image;
        memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, file("graphics", row->pageName).c_str())) << row->pageName;
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> px(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) << row->pageName;
        int w = (int)image.width, h = (int)image.height;
        auto alpha = [&](int x, int y) { return px[((size_t)y * w + x) * 4 + 3]; };
        const int inkColour = font == FB_FONT_WIDGET ? 0 : 255;
        for (int i = 0; row->table[i].code != 0; ++i) {
            const ZTextGlyph& g = row->table[i];
            char c = (char)g.code;
            ASSERT_TRUE(g.x1 >= 0 && g.y1 >= 0 && g.x2 < w && g.y2 < h) << row->pageName << " '" << c << "'";
            int ink = 0, edge = 0;
            for (int y = g.y1 - 1; y <= g.y2 + 1; ++y)
                for (int x = g.x1 - 1; x <= g.x2 + 1; ++x) {
                    if (x < 0 || y < 0 || x >= w || y >= h)
                        continue;
                    bool inside = x >= g.x1 && x < g.x2 && y >= g.y1 && y < g.y2;
                    (inside ? ink : edge) += alpha(x, y) != 0;
                    if (alpha(x, y) != 0) {
                        EXPECT_EQ(px[((size_t)y * w + x) * 4], inkColour) << row->pageName << " '" << c << "'";
                    }
                }
            EXPECT_EQ(edge, 0) << row->pageName << " '" << c << "'";
            if (c == ' ')
                EXPECT_EQ(ink, 0) << row->pageName;
            else
                EXPECT_GT(ink, 3) << row->pageName << " '" << c << "'";
        }
    }
}

// The trick text writes degrees as '^': the trick font's cell for it holds a degree sign, a
// ring with its middle clear and ink at the bottom of the ring (a caret has none there).
TEST_F(BakeAudio, TrickFontDrawsADegreeSignForTheCaret)
{
    const FB_BitmapFontRow* row = FB_FontTables::getRow(FB_FONT_TRICK);
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, file("graphics", row->pageName).c_str()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, px.data(), 0, nullptr));
    const int w = (int)image.width;
    auto alpha = [&](int x, int y) { return (int)px[((size_t)y * w + x) * 4 + 3]; };
    const ZTextGlyph* caret = nullptr;
    for (int i = 0; row->table[i].code != 0 && !caret; ++i)
        if (row->table[i].code == '^')
            caret = &row->table[i];
    ASSERT_NE(caret, nullptr);
    int left = w, right = -1, top = 1 << 20, bottom = -1;
    for (int y = caret->y1; y <= caret->y2; ++y)
        for (int x = caret->x1; x <= caret->x2; ++x)
            if (alpha(x, y) > 96) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left);
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    EXPECT_LE(std::abs((right - left) - (bottom - top)), 2) << "round, not a wide chevron";
    EXPECT_LT(alpha(cx, cy), 96) << "the ring's middle is clear";
    EXPECT_GT(alpha(cx, bottom), 96) << "the ring closes at the bottom";
}

TEST_F(BakeAudio, SecondBakeWritesIdenticalFiles)
{
    TestFolder again;
    ASSERT_TRUE(bakeSounds(again.path().c_str()) && bakeMusic(again.path().c_str()) &&
                bakeFonts(again.path().c_str()));
    auto same = [&](const char* dir, const char* name) {
        std::vector<uint8_t> a = readAll(file(dir, name));
        EXPECT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, readAll(again.path() + "/" + dir + "/" + name)) << name;
    };
    for (const char* name : kSoundFiles)
        same("sound", name);
    for (const char* name : kMusicFiles)
        same("music", name);
    for (int font = 0; font < FB_FONT_COUNT; ++font)
        same("graphics", FB_FontTables::getRow(font)->pageName);
}

// The encoder's own output carries no clock or random state: the same samples give the same
// bytes, and a different serial number gives a different stream.
TEST(BakeVorbis, SameInputAndSerialGiveTheSameBytes)
{
    std::vector<float> tone(22050);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * (float)std::sin(i * 0.05);
    std::vector<uint8_t> a, b, c;
    ASSERT_TRUE(bakeVorbisBytes(tone.data(), tone.size(), 1, 22050, 0.4f, 7, &a));
    ASSERT_TRUE(bakeVorbisBytes(tone.data(), tone.size(), 1, 22050, 0.4f, 7, &b));
    ASSERT_TRUE(bakeVorbisBytes(tone.data(), tone.size(), 1, 22050, 0.4f, 8, &c));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    ZSoundPcm pcm;
    ASSERT_TRUE(ZSoundVorbis::decodeAll(a.data(), (int64_t)a.size(), &pcm));
    EXPECT_EQ(pcm.bytes.size(), tone.size() * 2);
}

}  // namespace
