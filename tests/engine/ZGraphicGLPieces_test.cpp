// Pictures cut into pieces by the splicer and the loading faults mended around them, in a real
// Mesa context: every pixel of a cut picture drawn once (also where pieces overlap), the
// arbitrary quad on a cut picture, the card's limit, half resolution, reloads after a file
// load, stale slot sizes, and saving as BMP and TGA.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ZImage.h"
#include "ZLog.h"
#include "engine/GLTestContext.h"

namespace {

uint32_t sample(int x, int y)
{
    return rgb(uint32_t(x * 7) & 0xFF, uint32_t(y * 5) & 0xFF, uint32_t((x / 64) * 40 + (y / 64) * 20) & 0xFF);
}

std::vector<uint32_t> samplePixels(int w, int h)
{
    std::vector<uint32_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[size_t(y) * w + x] = sample(x, y);
    return px;
}

std::vector<uint8_t> encode(const std::vector<uint32_t>& px, int w, int h, int type)
{
    ZImage image;
    image.setImage(w, h, false, new uint32_t[px.size()]);
    std::copy(px.begin(), px.end(), image.getPixels());
    uint8_t* out = nullptr;
    uint64_t size = 0;
    image.encodeImage(type, &out, &size, 94);
    std::vector<uint8_t> bytes(out, out + size);
    delete[] out;
    return bytes;
}

class Pieces : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(ctx.open(160, 120)) << ctx.error; }
    static void TearDownTestSuite() { ctx.close(); }
    void SetUp() override
    {
        ctx.setup(true, 2048);
        ctx.clear(0, 0, 0);
        ZLog::reset();
    }
    static GLTestContext ctx;
};

GLTestContext Pieces::ctx;

}  // namespace

TEST_F(Pieces, SplitWithoutALayoutCutsThePictureAndDrawsEachPixelOnce)
{
    const int w = 700, h = 300;
    const std::vector<uint32_t> px = samplePixels(w, h);
    ZGraphicGL p;
    ASSERT_TRUE(p.loadPictureFromPixels(px.data(), w, h, true, false, true, nullptr));
    ASSERT_TRUE(p.isSpliced());
    EXPECT_GT(p.getTextureCount(), 1);
    for (int64_t t = 0; t < p.getTextureCount(); ++t)
        EXPECT_LE(p.getSlot(t).textureWidth, 512.0f);
    // Windows of the picture over every seam, opaque and at half alpha: a piece drawn twice
    // where splices overlap would show brighter than half.
    for (int sy = 0; sy < h; sy += 90) {
        for (int sx = 0; sx < w; sx += 130) {
            for (bool half : {false, true}) {
                ctx.clear(0, 0, 0);
                if (half)
                    p.blitAlphaRectFxF(float(sx), float(sy), float(sx + 160), float(sy + 120), 0, 0, 0, 1, 0.5f,
                                       false, false, 0, 0);
                else
                    p.blitRectF(float(sx), float(sy), float(sx + 160), float(sy + 120), 0, 0, false, false);
                uint32_t* frame = ctx.frame();
                int wrong = 0;
                for (int y = 0; y < 120 && sy + y < h; ++y) {
                    for (int x = 0; x < 160 && sx + x < w; ++x) {
                        uint32_t want = sample(sx + x, sy + y);
                        if (half)
                            want = rgb((want & 0xFF) / 2, ((want >> 8) & 0xFF) / 2, ((want >> 16) & 0xFF) / 2);
                        wrong += !near(frame[y * 160 + x], want, half ? 1 : 0);
                    }
                }
                delete[] frame;
                EXPECT_EQ(wrong, 0) << "window at " << sx << ", " << sy << (half ? " half alpha" : "");
            }
        }
    }
}

TEST_F(Pieces, ArbitraryQuadOnACutPictureDrawsEveryPiece)
{
    const int w = 700, h = 300;
    const std::vector<uint32_t> px = samplePixels(w, h);
    ZGraphicGL cut, whole;
    ASSERT_TRUE(cut.loadPictureFromPixels(px.data(), w, h, true, false, true, nullptr));
    ctx.setup(true, 0);
    ASSERT_TRUE(whole.loadPictureFromPixels(px.data(), w, h, true, false, false, nullptr));
    // The source rectangle across the first seam, squeezed into the view; the cut picture
    // must give what the same picture in one texture gives.
    const float s[8] = {400, 100, 660, 100, 660, 280, 400, 280};
    const float d[8] = {10, 10, 150, 10, 150, 110, 10, 110};
    whole.blitArbitraryQuad(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], d[0], d[1], d[2], d[3], d[4], d[5], d[6],
                            d[7]);
    uint32_t* expected = ctx.frame();
    ctx.clear(0, 0, 0);
    cut.blitArbitraryQuad(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], d[0], d[1], d[2], d[3], d[4], d[5], d[6],
                          d[7]);
    uint32_t* got = ctx.frame();
    int drawn = 0, differ = 0;
    for (int i = 0; i < 160 * 120; ++i) {
        drawn += got[i] != rgb(0, 0, 0);
        differ += !near(got[i], expected[i], 8);
    }
    delete[] expected;
    delete[] got;
    EXPECT_GT(drawn, 130 * 90);
    // Pixel centres on the clip lines may round to the neighbouring piece's texel.
    EXPECT_LT(differ, 160 * 3);
}

TEST_F(Pieces, CardLimitRefusesTheFallbackAndLeavesNoStaleSize)
{
    // 4000 x 4000 cannot be packed into eight textures: the whole-picture fallback needs a
    // 4096 texture, more than this card's 2048.
    std::vector<uint32_t> px(size_t(4000) * 4000, 0xFF00FF00u);
    ZGraphicGL p;
    ASSERT_TRUE(p.loadPictureFromPixels(px.data(), 4000, 4000, false, false, true, nullptr));
    EXPECT_EQ(p.getTextureCount(), 0);
    EXPECT_FALSE(p.isSpliced());
    EXPECT_NE(std::string(ZLog::getMemoryText()).find("exceeds the 2048 texel texture limit"), std::string::npos);
    p.blitRectF(0, 0, 100, 100, 0, 0, false, false);
    EXPECT_EQ(ctx.pixel(5, 5), rgb(0, 0, 0));

    // A picture that fitted, reloaded at a size the card refuses: slot 0 forgets its size.
    std::vector<uint32_t> small(64 * 64, 0xFFFFFFFFu);
    ZGraphicGL q;
    q.loadPictureFromPixels(small.data(), 64, 64, false, false, false, nullptr);
    EXPECT_EQ(q.getTextureWidth(), 64.0f);
    std::vector<uint32_t> wide(size_t(3000) * 2, 0xFFFFFFFFu);
    q.loadPictureFromPixels(wide.data(), 3000, 2, false, false, false, nullptr);
    EXPECT_EQ(q.getTextureCount(), 0);
    EXPECT_EQ(q.getTextureWidth(), 1.0f);
    EXPECT_EQ(q.getTextureHeight(), 1.0f);
}

TEST_F(Pieces, HalfResolutionHalvesDecodedPicturesOnly)
{
    const std::vector<uint32_t> px = samplePixels(101, 51);
    const std::vector<uint8_t> png = encode(px, 101, 51, ZImage::TYPE_PNG);
    ZGraphicGL p;
    p.setHalfResolution(true);
    ASSERT_TRUE(p.isHalfResolution());
    ASSERT_TRUE(p.loadPictureFromMemory("half.png", png.data(), int64_t(png.size()), true, false, false, 0, nullptr));
    // 50 x 25 pixels in the texture; the picture keeps the size of its file in its own units.
    EXPECT_EQ(p.getTextureWidth(), 64.0f);
    EXPECT_EQ(p.getTextureHeight(), 32.0f);
    EXPECT_FLOAT_EQ(p.getWidth(), 50.5f);
    EXPECT_FLOAT_EQ(p.getHeight(), 25.5f);
    p.blitRectF(0, 0, 4, 4, 0, 0, false, false);
    // Pixel (1, 1) of the halved image is the mean of source pixels (2..3, 2..3).
    uint32_t mean[3] = {0, 0, 0};
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            for (int c = 0; c < 3; ++c)
                mean[c] += (sample(x, y) >> (8 * c)) & 0xFF;
    EXPECT_EQ(ctx.pixel(1, 1), rgb(mean[0] / 4, mean[1] / 4, mean[2] / 4));

    // Pixels handed over by a caller are never halved.
    ZGraphicGL q;
    q.setHalfResolution(true);
    q.loadPictureFromPixels(px.data(), 101, 51, true, false, false, nullptr);
    EXPECT_EQ(q.getWidth(), 101.0f);
    EXPECT_EQ(q.getTextureWidth(), 128.0f);
    q.setHalfResolution(false);
    EXPECT_FALSE(q.isHalfResolution());
}

TEST_F(Pieces, ReloadAfterAFileLoadDoesNotReadTheOldCallerPixels)
{
    // A small caller array, then a larger picture from a file: a reload must not read the
    // small array at the large size (ASan would see the overflow).
    std::vector<uint32_t>* small = new std::vector<uint32_t>(4 * 4, 0xFF0000FFu);
    ZGraphicGL p;
    p.loadPictureFromPixels(small->data(), 4, 4, true, false, false, nullptr);
    const std::vector<uint32_t> px = samplePixels(64, 64);
    const std::vector<uint8_t> tga = encode(px, 64, 64, ZImage::TYPE_TGA);
    ASSERT_TRUE(p.loadPictureFromMemory("big.tga", tga.data(), int64_t(tga.size()), true, false, false, 0, nullptr));
    delete small;
    p.reloadPixels();
    p.blitRectF(0, 0, 64, 64, 0, 0, false, false);
    EXPECT_EQ(ctx.pixel(10, 20), sample(10, 20));

    // Reloads of caller pixels rebuild the same pieces.
    std::vector<uint32_t> wide = samplePixels(700, 300);
    ZGraphicGL q;
    q.loadPictureFromPixels(wide.data(), 700, 300, true, false, true, nullptr);
    const int64_t pieces = q.getSpliceCount();
    wide[0] = rgb(1, 2, 3);
    q.reloadPixels();
    EXPECT_EQ(q.getSpliceCount(), pieces);
    q.blitRectF(0, 0, 8, 8, 0, 0, false, false);
    EXPECT_EQ(ctx.pixel(0, 0), rgb(1, 2, 3));
}

TEST_F(Pieces, SavedCutPicturesReadBackAsBmpAndTga)
{
    const int w = 700, h = 300;
    const std::vector<uint32_t> px = samplePixels(w, h);
    ZGraphicGL p;
    ASSERT_TRUE(p.loadPictureFromPixels(px.data(), w, h, true, false, true, nullptr));
    char dir[] = "/tmp/zpieces_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    for (int type : {int(ZImage::TYPE_TGA), int(ZImage::TYPE_BMP)}) {
        const std::string path = std::string(dir) + (type == ZImage::TYPE_TGA ? "/saved.tga" : "/saved.bmp");
        ASSERT_TRUE(p.savePicture(path.c_str(), type)) << type;
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::vector<uint8_t> bytes(size_t(w) * h * 4 + 100);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
        if (type == ZImage::TYPE_TGA) {
            ZImage back;
            ASSERT_TRUE(back.decodeImage(ZImage::TYPE_TGA, bytes.data(), bytes.size()));
            ASSERT_EQ(back.getWidth(), w);
            EXPECT_EQ(std::vector<uint32_t>(back.getPixels(), back.getPixels() + px.size()), px);
        } else {
            // Rows bottom-up, blue first, 32 bits (saved pictures carry alpha).
            ASSERT_EQ(bytes.size(), 54u + size_t(w) * h * 4);
            const uint8_t* topLeft = bytes.data() + 54 + size_t(h - 1) * w * 4;
            EXPECT_EQ(uint32_t(topLeft[2]) | (uint32_t(topLeft[1]) << 8) | (uint32_t(topLeft[0]) << 16) | 0xFF000000u,
                      px[0]);
        }
        unlink(path.c_str());
    }
    rmdir(dir);
}
