// Picture loading and texture upload in a real context: phases, masks, high-resolution names,
// texture sizes and targets, texture reuse, mipmap levels, edge colour fill, and the GL state
// cache seen through a recorder of its GL calls.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "ZFactory.h"
#include "ZImage.h"
#include "ZLog.h"
#include "ZResource.h"
#include "engine/GLTestContext.h"

#ifndef GL_TEXTURE_RECTANGLE_ARB
// Defined only when the GL headers lack the name, so the rectangle case in the size table below
// compiles either way.
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5
#endif

namespace {

// Builds a w by h picture by calling colour for each pixel, row by row, and returns it encoded at
// quality 94 in the given ZImage format (PNG unless told otherwise), so tests can feed real file
// bytes to the memory loaders.
std::vector<uint8_t> encode(int w, int h, bool alpha, uint32_t (*colour)(int x, int y), int type = ZImage::TYPE_PNG)
{
    uint32_t* px = new uint32_t[size_t(w) * h];
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            px[y * w + x] = colour(x, y);
    }
    ZImage image;
    image.setImage(w, h, alpha, px);
    uint8_t* out = nullptr;
    uint64_t size = 0;
    image.encodeImage(type, &out, &size, 94);
    // encodeImage hands back a buffer that the caller frees with delete[], so the bytes are copied
    // out before it is released.
    std::vector<uint8_t> bytes(out, out + size);
    delete[] out;
    return bytes;
}

// Reads one mipmap level of a slot's texture back from GL at the texture's own size, which may be
// larger than the picture: callers step rows by getTextureWidth(), as the edge fill test does.
std::vector<uint32_t> texels(const ZGraphicGL& p, int slot = 0, int level = 0)
{
    const auto& s = p.getSlot(slot);
    glBindTexture(s.target, s.textureId);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(s.target, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(s.target, level, GL_TEXTURE_HEIGHT, &h);
    std::vector<uint32_t> out(size_t(w) * h);
    // Rows are packed with no padding, so the vector's layout matches the width read above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(s.target, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // glBindTexture above went straight to GL; without this the state cache would still think its
    // last texture is bound and could skip a bind that the next blit needs.
    ZGLStateCache::get().resetTexture();
    return out;
}

// All tests share one 64 by 64 context opened once for the suite; each test starts from default
// capabilities, a black frame and an empty log.
class PictureLoad : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(ctx.open(64, 64)) << ctx.error;
        ZResourceManager::init();
    }
    static void TearDownTestSuite()
    {
        ZResourceManager::cleanup();
        ctx.close();
    }
    void SetUp() override
    {
        // Tests change the context's capabilities (rectangle textures, a texture size cap, the
        // window scale), so each test sets them back here; false turns rectangle textures off.
        ctx.setup(false);
        ctx.clear(0, 0, 0);
        // Log checks search the text with find, so messages from earlier tests must be gone.
        ZLog::reset();
    }
    static GLTestContext ctx;
};

GLTestContext PictureLoad::ctx;

// Pixels use the layout in which the tests compare texels: alpha in the top byte, red in the low
// byte.
uint32_t opaqueRed(int, int) { return 0xFF0000FFu; }
uint32_t opaqueGreen(int, int) { return 0xFF00FF00u; }
// Opaque white in columns 0 and 1 and opaque black from column 2 on; used as a mask it gives alpha
// 255 on the left and 0 on the right.
uint32_t maskLeftHalf(int x, int) { return x < 2 ? 0xFFFFFFFFu : 0xFF000000u; }

}  // namespace

// The int before the last argument picks a phase: 1 only decodes, 2 only uploads what phase 1
// kept, 0 does both, and 3 is refused.
TEST_F(PictureLoad, PhasesDecodeAndUploadSeparately)
{
    const std::vector<uint8_t> png = encode(4, 4, false, opaqueRed);
    ZGraphicGL p;
    EXPECT_FALSE(p.loadPictureFromMemory("a.png", png.data(), int64_t(png.size()), true, true, false, 3, nullptr));
    EXPECT_EQ(p.getTextureCount(), 0);
    // Phase 2 with nothing decoded has nothing to upload.
    EXPECT_FALSE(p.loadPictureFromMemory("a.png", nullptr, 0, true, true, false, 2, nullptr));
    EXPECT_EQ(p.getTextureCount(), 0);

    // After decoding alone the size is known (4 units wide) but no texture exists yet.
    ASSERT_TRUE(p.loadPictureFromMemory("a.png", png.data(), int64_t(png.size()), true, true, false, 1, nullptr));
    EXPECT_EQ(p.getTextureCount(), 0);
    EXPECT_EQ(p.getWidth(), 4.0f);
    ASSERT_TRUE(p.loadPictureFromMemory("a.png", nullptr, 0, true, true, false, 2, nullptr));
    EXPECT_EQ(p.getTextureCount(), 1);
    // The file has no alpha and there is no key: the texture has none either.
    EXPECT_EQ(p.getSlot(0).internalFormat, uint32_t(GL_RGB8));
    // A second phase 2 has nothing left to upload.
    EXPECT_FALSE(p.loadPictureFromMemory("a.png", nullptr, 0, true, true, false, 2, nullptr));

    // A failed reload leaves the picture empty.
    // The log names the picture that could not be read.
    const uint8_t junk[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ZLog::reset();
    // Phase 0 with unreadable bytes fails and also drops the texture uploaded above.
    EXPECT_FALSE(p.loadPictureFromMemory("folder/a.png", junk, 8, true, true, false, 0, nullptr));
    EXPECT_EQ(p.getTextureCount(), 0);
    EXPECT_NE(std::string(ZLog::getMemoryText()).find("folder/a.png"), std::string::npos) << ZLog::getMemoryText();
    // The same valid PNG bytes under a .tif name are refused.
    EXPECT_FALSE(p.loadPictureFromMemory("a.tif", png.data(), int64_t(png.size()), true, true, false, 0, nullptr));
}

TEST_F(PictureLoad, MaskGreenBecomesAlphaAndASmallerMaskIsRefused)
{
    // The colour picture is JPEG, so its green is only near 255, which is why the check below uses
    // a lower bound.
    const std::vector<uint8_t> colour = encode(4, 4, false, opaqueGreen, ZImage::TYPE_JPEG);
    const std::vector<uint8_t> mask = encode(4, 4, false, maskLeftHalf);
    const std::vector<uint8_t> smallMask = encode(4, 3, false, maskLeftHalf);
    ZGraphicGL p;
    ASSERT_TRUE(p.loadPictureWithMaskFromMemory("c.jpg", colour.data(), int64_t(colour.size()), "cmask.png",
                                                mask.data(), int64_t(mask.size()), true, false, 0, nullptr));
    EXPECT_EQ(p.getSlot(0).internalFormat, uint32_t(GL_RGBA8));
    std::vector<uint32_t> t = texels(p);
    // Column 0 lies under the white half of the mask, column 3 under the black half.
    EXPECT_EQ(t[0] >> 24, 255u);
    EXPECT_EQ(t[3] >> 24, 0u);
    // The transparent texel takes its opaque neighbour's colour (edge fill), at alpha 0.
    EXPECT_GT((t[2] >> 8) & 0xFF, 200u);

    // A 4 by 3 mask under a 4 by 4 picture is refused, and the picture is left with no texture, as
    // the count check below shows.
    EXPECT_FALSE(p.loadPictureWithMaskFromMemory("c.jpg", colour.data(), int64_t(colour.size()), "cmask.png",
                                                 smallMask.data(), int64_t(smallMask.size()), true, false, 0,
                                                 nullptr));
    EXPECT_NE(std::string(ZLog::getMemoryText()).find("is smaller than its picture"), std::string::npos);
    EXPECT_EQ(p.getTextureCount(), 0);
    // A mask that fails to decode fails the load.
    const uint8_t junk[4] = {0, 1, 2, 3};
    EXPECT_FALSE(p.loadPictureWithMaskFromMemory("c.jpg", colour.data(), int64_t(colour.size()), "m.png", junk, 4,
                                                 true, false, 0, nullptr));
}

TEST_F(PictureLoad, TextureSizesAndTargets)
{
    std::vector<uint32_t> px(100 * 50, 0xFF336699u);
    const struct {
        bool rectangles, mipmaps;
        int w, h;
        float texW, texH;
        uint32_t target;
    } cases[] = {
        {false, false, 1, 1, 1, 1, GL_TEXTURE_2D},
        {false, false, 100, 50, 128, 128, GL_TEXTURE_2D},
        {true, false, 100, 50, 128, 64, GL_TEXTURE_RECTANGLE_ARB},
        {true, false, 64, 64, 64, 64, GL_TEXTURE_2D},
        {true, true, 100, 50, 128, 128, GL_TEXTURE_2D},
        {false, true, 100, 50, 128, 128, GL_TEXTURE_2D},
    };
    // Without rectangle textures, 100 by 50 gets a square 128 texture; with them it gets 128 by 64
    // on the rectangle target. A 64 by 64 picture stays on GL_TEXTURE_2D even when rectangles are
    // on, and mipmapping gives the square 2D texture whatever the capability.
    for (const auto& c : cases) {
        // The capability is set before each load because the picture picks its target while
        // uploading.
        ctx.setup(c.rectangles);
        ZGraphicGL p;
        p.setMipmapping(c.mipmaps);
        p.loadPictureFromPixels(px.data(), c.w, c.h, false, false, false, nullptr);
        EXPECT_EQ(p.getTextureWidth(), c.texW) << c.w << "x" << c.h;
        EXPECT_EQ(p.getTextureHeight(), c.texH) << c.w << "x" << c.h;
        EXPECT_EQ(p.getSlot(0).target, c.target) << c.w << "x" << c.h;
        // A 128 texture halves down to 1 texel at level 7 (128, 64, 32, 16, 8, 4, 2, 1), so a
        // width of 1 there shows that the whole chain was built.
        if (c.mipmaps) {
            const auto& s = p.getSlot(0);
            glBindTexture(s.target, s.textureId);
            GLint side = 0;
            glGetTexLevelParameteriv(s.target, 7, GL_TEXTURE_WIDTH, &side);
            EXPECT_EQ(side, 1);
            // As in texels, the direct bind bypassed the state cache.
            ZGLStateCache::get().resetTexture();
        }
    }
}

TEST_F(PictureLoad, TooLargeForOneTextureMakesNone)
{
    // The second argument caps the texture size at 64, below the 100 pixel width.
    ctx.setup(false, 64);
    std::vector<uint32_t> px(100 * 10, 0xFFFFFFFFu);
    ZGraphicGL p;
    // A picture too large to upload is not a load failure: the call returns true with no texture,
    // and the blit draws nothing, so the frame stays black.
    EXPECT_TRUE(p.loadPictureFromPixels(px.data(), 100, 10, false, false, false, nullptr));
    EXPECT_EQ(p.getTextureCount(), 0);
    p.blitRect(0, 0, 100, 10, 0, 0, false, false);
    EXPECT_EQ(ctx.pixel(1, 1), rgb(0, 0, 0));
}

TEST_F(PictureLoad, ReuseReplacesTexelsAndRebuildsMipmaps)
{
    std::vector<uint32_t> a(8 * 8, 0xFF0000FFu), b(8 * 8, 0xFFFF0000u);
    ZGraphicGL p;
    p.setMipmapping(true);
    // 8 by 8 with mipmaps has levels 0 to 3 (8, 4, 2, 1 texels), and the checks below read levels
    // 0, 1 and 3.
    p.loadPictureFromPixels(a.data(), 8, 8, true, false, false, nullptr);
    const uint32_t id = p.getSlot(0).textureId;
    p.loadPictureFromPixels(b.data(), 8, 8, true, false, false, nullptr);
    EXPECT_EQ(p.getSlot(0).textureId, id);  // same shape: the texture is reused
    EXPECT_EQ(texels(p, 0, 0)[0], 0xFFFF0000u);
    EXPECT_EQ(texels(p, 0, 1)[0], 0xFFFF0000u);
    EXPECT_EQ(texels(p, 0, 3)[0], 0xFFFF0000u);
    // reloadPixels uploads the kept array again into the same texture.
    b[0] = 0xFF00FF00u;
    // Because b[0] was changed after the load and the new value reaches the texture, the reload
    // reads the caller's array as it is now.
    p.reloadPixels();
    EXPECT_EQ(p.getSlot(0).textureId, id);
    EXPECT_EQ(texels(p, 0, 0)[0], 0xFF00FF00u);
}

TEST_F(PictureLoad, MipmapFilterNeedsLevels)
{
    std::vector<uint32_t> px(4 * 4, 0xFFFFFFFFu);
    ZGraphicGL p;
    // Mipmapping is switched on only after the upload, so the texture was built with level 0
    // alone.
    p.loadPictureFromPixels(px.data(), 4, 4, true, false, false, nullptr);
    p.setMipmapping(true);
    p.setTextureQuality(true);
    EXPECT_EQ(p.getFilter(), uint32_t(GL_LINEAR_MIPMAP_LINEAR));
    p.blitRect(0, 0, 4, 4, 10, 10, false, false);
    // The texture has no levels: it is drawn with plain linear filtering instead of not at all.
    EXPECT_EQ(ctx.pixel(11, 11), rgb(255, 255, 255));
    GLint minFilter = 0;
    // Reads the texture the blit left bound, which is this picture's.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);
    p.setMipmapping(false);
    EXPECT_EQ(p.getFilter(), uint32_t(GL_LINEAR));
}

TEST_F(PictureLoad, EdgeFillTakesTheNeighbourBelowFirst)
{
    // Column 0 of a 1 x 3 image: transparent, transparent, opaque blue; a 3 x 3 image with an
    // isolated transparent centre whose neighbours above and below are opaque.
    const uint32_t T = 0x00123456u;
    // T has colour 0x123456 at alpha 0; row 1 is fully transparent, and row 2 is opaque blue.
    std::vector<uint32_t> column = {T, 0x00000000u, 0xFFFF0000u};
    ZGraphicGL p;
    p.loadPictureFromPixels(column.data(), 1, 3, true, true, false, nullptr);
    std::vector<uint32_t> t = texels(p);
    // The texture may be wider than the 1 pixel picture, so rows are stepped by the texture width.
    const int tw = int(p.getTextureWidth());
    EXPECT_EQ(t[0], 0x00123456u);           // no opaque neighbour: keeps its colour
    EXPECT_EQ(t[size_t(tw)], 0x00FF0000u);  // blue from below, alpha 0
    EXPECT_EQ(t[size_t(2 * tw)], 0xFFFF0000u);

    // The centre T has red above, left and right and green below; it ends up green, so the
    // neighbour below wins over all three other sides.
    std::vector<uint32_t> square = {0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, T,
                                    0xFF0000FFu, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u};
    p.loadPictureFromPixels(square.data(), 3, 3, true, true, false, nullptr);
    t = texels(p);
    const int sw = int(p.getTextureWidth());
    EXPECT_EQ(t[size_t(sw) + 1], 0x0000FF00u);  // green from below, though red is above
}

TEST_F(PictureLoad, ColourKeyMakesMatchingPixelsTransparent)
{
    std::vector<uint32_t> px = {0xFF0000FFu, 0xFF00FF00u};
    ZGraphicGL p;
    p.setColourKey(true, 0, 0, 255);  // blue, green, red
    // The red pixel matches the key given in blue, green, red order and gets alpha 0; the green
    // one is left as it was.
    p.loadPictureFromPixels(px.data(), 2, 1, true, true, false, nullptr);
    std::vector<uint32_t> t = texels(p);
    EXPECT_EQ(t[0] >> 24, 0u);
    EXPECT_EQ(t[1], 0xFF00FF00u);
}

// The third argument of ctx.setup doubles the window scale, which makes loadPicture try the
// prefixed high-resolution name before the plain one.
TEST_F(PictureLoad, HighResolutionNameFirstOnADoubledWindow)
{
    TestFolder dir;
    ASSERT_TRUE(dir.valid());
    const std::string plain = dir.file("ship.png"), hi = dir.file("ipad3res_ship.png");
    const std::string mask = dir.file("shipmask.png");
    auto write = [](const std::string& path, const std::vector<uint8_t>& d) {
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(d.data(), 1, d.size(), f);
        std::fclose(f);
    };
    write(plain, encode(4, 2, false, opaqueRed));
    write(mask, encode(4, 2, false, maskLeftHalf));

    ctx.setup(false, 0, 2.0f);
    ZGraphicGL p;
    // No prefixed file exists yet, so the plain file is used at factor 1.
    ASSERT_TRUE(p.loadPicture(plain.c_str(), true, false, false, 0, nullptr));
    EXPECT_EQ(p.getResolutionFactor(), 1.0f);
    EXPECT_EQ(p.getWidth(), 4.0f);
    // Masks have no fall-back to the plain names.
    EXPECT_FALSE(p.loadPictureWithMask(plain.c_str(), mask.c_str(), true, false, 0, nullptr));

    // The high-resolution file is 8 by 4, twice the plain file on each side.
    write(hi, encode(8, 4, false, opaqueRed));
    ASSERT_TRUE(p.loadPicture(plain.c_str(), true, false, false, 0, nullptr));
    EXPECT_EQ(p.getResolutionFactor(), 2.0f);
    EXPECT_EQ(p.getWidth(), 4.0f);  // picture units stay those of the plain file

    ctx.setup(false, 0, 1.0f);
    // At scale 1 the mask is looked for under its plain name, and the load succeeds.
    EXPECT_TRUE(p.loadPictureWithMask(plain.c_str(), mask.c_str(), true, false, 0, nullptr));
    EXPECT_FALSE(p.loadPicture(dir.file("missing.png").c_str(), true, false, false, 0, nullptr));
}

TEST_F(PictureLoad, SavePictureWritesTheTexturesAndReportsFailures)
{
    std::vector<uint32_t> px = {0xFF0000FFu, 0x80FF0000u, 0xFF00FF00u, 0xFFFFFFFFu};
    ZGraphicGL p;
    p.loadPictureFromPixels(px.data(), 2, 2, true, true, false, nullptr);
    TestFolder dir;
    ASSERT_TRUE(dir.valid());
    const std::string path = dir.file("saved.png");
    ASSERT_TRUE(p.savePicture(path.c_str(), ZImage::TYPE_PNG));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // 4096 bytes is far more than a 2 by 2 PNG needs; the vector is then cut to what fread
    // returned.
    std::vector<uint8_t> bytes(4096);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    ZImage back;
    ASSERT_TRUE(back.decodeImage(ZImage::TYPE_PNG, bytes.data(), bytes.size()));
    // The read-back includes 0x80FF0000 unchanged, so the half alpha survives the save.
    EXPECT_EQ(std::vector<uint32_t>(back.getPixels(), back.getPixels() + 4), px);

    // 7 is not a format the encoder takes, so the save fails and the log names the format.
    EXPECT_FALSE(p.savePicture(path.c_str(), 7));
    EXPECT_NE(std::string(ZLog::getMemoryText()).find("OpenGL: failed to encode image in format 7 for savePicture"),
              std::string::npos);
    EXPECT_FALSE(p.savePicture(dir.file("no/such/folder.png").c_str(), ZImage::TYPE_PNG));
}

// --- the state cache through a recorder of its GL calls ---

namespace {

// Replaces four entries of the state cache's GL call table with functions that log a short label
// and then call the saved real entry, so tests count exactly what the cache sends to GL. They are
// static members so they can be assigned straight into the table.
struct Recorder {
    static std::vector<std::string> calls;
    static ZGLCalls real;
    static void bindTexture(GLenum t, GLuint id)
    {
        calls.push_back("bind " + std::to_string(id));
        real.bindTexture(t, id);
    }
    static void blendFunc(GLenum s, GLenum d)
    {
        calls.push_back("blend");
        real.blendFunc(s, d);
    }
    static void color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
    {
        // Components are scaled by 100 and truncated, so alpha 0.25 logs as 25 and 0.5 as 50.
        calls.push_back("colour " + std::to_string(int(r * 100)) + " " + std::to_string(int(g * 100)) + " " +
                        std::to_string(int(b * 100)) + " " + std::to_string(int(a * 100)));
        real.color4f(r, g, b, a);
    }
    static void texParameteri(GLenum t, GLenum n, GLint v)
    {
        calls.push_back("param");
        real.texParameteri(t, n, v);
    }
    static int count(const std::string& prefix)
    {
        int n = 0;
        // Comparing only prefix.size() characters counts labels that start with the prefix, so
        // "bind" also matches "bind 3".
        for (const auto& c : calls)
            n += c.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
    static void install()
    {
        ZGLStateCache& cache = ZGLStateCache::get();
        // The whole table is saved first, so entries that are not replaced keep calling GL, and
        // remove restores all four.
        real = cache.gl;
        cache.gl.bindTexture = bindTexture;
        cache.gl.blendFunc = blendFunc;
        cache.gl.color4f = color4f;
        cache.gl.texParameteri = texParameteri;
        calls.clear();
    }
    // Must run before the test ends, or later tests would keep logging into calls through these
    // wrappers.
    static void remove() { ZGLStateCache::get().gl = real; }
};

std::vector<std::string> Recorder::calls;
ZGLCalls Recorder::real;

}  // namespace

TEST_F(PictureLoad, StateCacheBindsOncePerRunOfOnePicture)
{
    std::vector<uint32_t> px(4, 0xFFFFFFFFu);
    ZGraphicGL a, b;
    // Both pictures are uploaded before install, so the upload calls are not counted.
    a.loadPictureFromPixels(px.data(), 2, 2, true, false, false, nullptr);
    b.loadPictureFromPixels(px.data(), 2, 2, true, false, false, nullptr);
    Recorder::install();
    a.blitAlphaRect(0, 0, 2, 2, 0, 0, false, false);
    a.blitAlphaRect(0, 0, 2, 2, 4, 0, false, false);
    // The second blit of a sends no bind, because the cache still holds a's texture.
    EXPECT_EQ(Recorder::count("bind"), 1);
    EXPECT_EQ(Recorder::count("blend"), 1);
    EXPECT_EQ(Recorder::count("param"), 4);  // filter and wrap once, on the first bind
    Recorder::calls.clear();
    b.blitAlphaRect(0, 0, 2, 2, 0, 0, false, false);
    a.blitAlphaRect(0, 0, 2, 2, 0, 0, false, false);
    b.blitAlphaRect(0, 0, 2, 2, 0, 0, false, false);
    // Each of these three blits uses a different picture from the one before it (a, then b, a, b),
    // so each one binds.
    EXPECT_EQ(Recorder::count("bind"), 3);
    EXPECT_EQ(Recorder::count("blend"), 0);  // both use the same factors

    // Colour is sent only when it changes: alpha 0.5 once, then white once.
    Recorder::calls.clear();
    a.blitAlphaRectFx(0, 0, 2, 2, 0, 0, 0.0f, 1.0f, 0.5f, false, false, 0, 0);
    a.blitAlphaRect(0, 0, 2, 2, 0, 0, false, false);
    a.blitAlphaRect(0, 0, 2, 2, 0, 0, false, false);
    // The third blit asks for the same white as the second, so the cache does not send it again.
    EXPECT_EQ(Recorder::count("colour"), 2);
    EXPECT_EQ(Recorder::calls.back(), "colour 100 100 100 100");

    // A blit colour (1, 0, 0, 0.5) with alpha 0.5 gives (1, 0, 0, 0.25).
    Recorder::calls.clear();
    a.setBlitColour(1, 0, 0, 0.5f);
    a.blitAlphaRectFx(0, 0, 2, 2, 0, 0, 0.0f, 1.0f, 0.5f, false, false, 0, 0);
    EXPECT_EQ(Recorder::calls.back(), "colour 100 0 0 25");
    // Only EXPECT checks come before this line, so it is reached even when one of them fails.
    Recorder::remove();
}

// Checks only the tables behind the picture's settings; nothing here is drawn.
TEST(PictureSettings, BlendFilterWrapAndColourTables)
{
    ZGraphicGL p;
    p.setBlendMode(0);
    EXPECT_EQ(p.getBlendDest(), uint32_t(GL_ONE));
    p.setBlendMode(6);
    EXPECT_EQ(p.getBlendDest(), uint32_t(GL_ONE));
    p.setBlendMode(5);
    EXPECT_EQ(p.getBlendSource(), uint32_t(GL_ZERO));
    EXPECT_EQ(p.getBlendDest(), uint32_t(GL_SRC_COLOR));
    // A mode of -1 leaves the factors of mode 5 in place.
    p.setBlendMode(-1);
    EXPECT_EQ(p.getBlendDest(), uint32_t(GL_SRC_COLOR));
    // Source and destination indexes are looked up separately: the same 11 gives GL_SRC_ALPHA as
    // the source and GL_ONE as the destination.
    p.setBlendFactors(11, 11);
    EXPECT_EQ(p.getBlendSource(), uint32_t(GL_SRC_ALPHA));
    EXPECT_EQ(p.getBlendDest(), uint32_t(GL_ONE));
    p.setBlendFactors(2, 10);
    EXPECT_EQ(p.getBlendSource(), uint32_t(GL_DST_COLOR));
    EXPECT_EQ(p.getBlendDest(), uint32_t(GL_ONE_MINUS_SRC_COLOR));

    // With mipmapping on, quality picks GL_LINEAR_MIPMAP_LINEAR and its absence picks
    // GL_LINEAR_MIPMAP_NEAREST; with mipmapping off, no quality gives GL_NEAREST, while quality
    // gives GL_LINEAR, as in MipmapFilterNeedsLevels.
    p.setMipmapping(true);
    p.setTextureQuality(true);
    EXPECT_EQ(p.getFilter(), uint32_t(GL_LINEAR_MIPMAP_LINEAR));
    p.setTextureQuality(false);
    EXPECT_EQ(p.getFilter(), uint32_t(GL_LINEAR_MIPMAP_NEAREST));
    p.setMipmapping(false);
    EXPECT_EQ(p.getFilter(), uint32_t(GL_NEAREST));

    p.setTextureWrap(1);
    EXPECT_EQ(p.getWrap(), uint32_t(GL_REPEAT));
    p.setTextureWrap(9);
    EXPECT_EQ(p.getWrap(), uint32_t(GL_REPEAT));

    // Components are clamped to 0 to 1, so 2 becomes 1 and -1 becomes 0.
    p.setBlitColour(2, -1, 0.5f, 1);
    EXPECT_EQ(p.getBlitColour()[0], 1.0f);
    EXPECT_EQ(p.getBlitColour()[1], 0.0f);
    EXPECT_EQ(p.getBlitColour()[2], 0.5f);
    EXPECT_TRUE(p.isBlitColourOn());
    // An opaque white blit colour counts as no blit colour.
    p.setBlitColour(1, 1, 1, 1);
    EXPECT_FALSE(p.isBlitColourOn());

    // Every picture is listed while it lives.
    const int32_t before = ZGraphicGL::list().getCount();
    {
        // Constructing the picture adds it to the list, and its destruction at the closing brace
        // removes it.
        ZGraphicGL q;
        EXPECT_EQ(ZGraphicGL::list().getCount(), before + 1);
    }
    EXPECT_EQ(ZGraphicGL::list().getCount(), before);
}
