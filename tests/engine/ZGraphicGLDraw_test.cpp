// Blits and primitives read back from a real Mesa context: placement, flips, zoom, rotation
// about a pivot, colour and alpha, the blend presets over a known background, the mask blit,
// lines and rectangles; and one frame with every variant saved as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ZImage.h"
#include "ZImageFile.h"
#include "engine/GLTestContext.h"

namespace {

// Each test draws into one shared off-screen GL context and checks the result by reading single
// pixels back with ctx.pixel, compared against these packed colours and BG. The context is opened
// once for the suite. Before every test it is set up again and cleared to black, and the 4 x 4
// quadrant picture is reloaded, so no drawing carries over from one test to the next. Tests that
// clear again in a loop do so because each case must start from a known background. Where
// filtering or rounding can shift a channel, the check uses near with a small tolerance instead of
// an exact match.
const uint32_t RED = rgb(255, 0, 0), GREEN = rgb(0, 255, 0), BLUE = rgb(0, 0, 255), WHITE = rgb(255, 255, 255);
const uint32_t BG = rgb(0, 0, 0);

class PictureDraw : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A failed open aborts the whole suite, and ctx.error carries the reason into the test
        // output.
        ASSERT_TRUE(ctx.open(160, 120)) << ctx.error;
    }
    static void TearDownTestSuite() { ctx.close(); }
    void SetUp() override
    {
        ctx.setup(true);
        ctx.clear(0, 0, 0);
        // Quadrants of 2 x 2 texels: red top-left, green top-right, blue bottom-left, white bottom-right.
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x)
                quad[y * 4 + x] = y < 2 ? (x < 2 ? RED : GREEN) : (x < 2 ? BLUE : WHITE);
        }
        // The pixel array is a member rather than a local, so it is still there when
        // PiecesFromACallerLayout loads a second picture from it.
        picture.loadPictureFromPixels(quad, 4, 4, true, false, false, nullptr);
    }
    static GLTestContext ctx;
    uint32_t quad[16];
    ZGraphicGL picture;
};

// Being static, the context lives across all tests; only the picture and pixel array are rebuilt
// per test.
GLTestContext PictureDraw::ctx;

}  // namespace

TEST_F(PictureDraw, PlacementAndFlips)
{
    // Each row gives which quadrant colour should land at each corner of the 4 x 4 destination
    // square for one flip combination. For example, flipX alone swaps left and right, so green
    // ends up top-left.
    const struct {
        bool flipX, flipY;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {false, false, RED, GREEN, BLUE, WHITE},
        {true, false, GREEN, RED, WHITE, BLUE},
        {false, true, BLUE, WHITE, RED, GREEN},
        {true, true, WHITE, BLUE, GREEN, RED},
    };
    for (const auto& c : cases) {
        ctx.clear(0, 0, 0);
        picture.blitRect(0, 0, 4, 4, 10, 20, c.flipX, c.flipY);
        EXPECT_EQ(ctx.pixel(10, 20), c.topLeft) << c.flipX << c.flipY;
        EXPECT_EQ(ctx.pixel(13, 20), c.topRight) << c.flipX << c.flipY;
        EXPECT_EQ(ctx.pixel(10, 23), c.bottomLeft) << c.flipX << c.flipY;
        EXPECT_EQ(ctx.pixel(13, 23), c.bottomRight) << c.flipX << c.flipY;
        // These three probes sit one pixel outside the left, right and bottom edges, so a blit
        // that grew by a pixel or was offset would fail here.
        EXPECT_EQ(ctx.pixel(9, 20), BG);
        EXPECT_EQ(ctx.pixel(14, 23), BG);
        EXPECT_EQ(ctx.pixel(10, 24), BG);
    }
}

TEST_F(PictureDraw, EveryBlitFormPlacesTheSourceTopLeftAtXY)
{
    // Source columns 2 to 4 and rows 0 to 2 cover only the green quadrant, so the 2 x 2 result
    // spans x 30 to 31 and x 32 is background.
    picture.blitAlphaRect(2, 0, 4, 2, 30, 5, false, false);                               // green part only
    picture.blitRectF(0, 0, 4, 4, 40.0f, 5.0f, false, false);
    picture.blitAlphaRectFx(0, 0, 4, 4, 50, 5, 0.0f, 1.0f, 1.0f, false, false, 0, 0);
    picture.blitRectFxF(0, 0, 4, 4, 60.0f, 5.0f, 0.0f, 1.0f, false, false, 0, 0);
    // The destination is 8 x 8 (70 to 78), so each texel covers 2 x 2 pixels. Red then reaches
    // (73, 8), and white ends at 77, with 78 outside.
    picture.stretchAlphaRect(0, 0, 4, 4, 70, 5, 78, 13, 1.0f, 0.0f, 0, 0, false, false);  // doubled
    // The matrix here is an identity scale with a translation of (80, 5). The quad maps the four
    // source corners onto the square at 90 to 94. Both should therefore match a plain 4 x 4 blit.
    picture.blitAlphaRectMatrix(0, 0, 4, 4, 1, 0, 80, 0, 1, 5, 1.0f);
    picture.blitArbitraryQuad(0, 0, 4, 0, 4, 4, 0, 4, 90, 5, 94, 5, 94, 9, 90, 9);
    EXPECT_EQ(ctx.pixel(30, 5), GREEN);
    EXPECT_EQ(ctx.pixel(32, 5), BG);
    for (int x : {40, 50, 60, 80, 90}) {
        EXPECT_EQ(ctx.pixel(x, 5), RED) << x;
        EXPECT_EQ(ctx.pixel(x + 3, 8), WHITE) << x;
        EXPECT_EQ(ctx.pixel(x - 1, 5), BG) << x;
    }
    EXPECT_EQ(ctx.pixel(70, 5), RED);
    EXPECT_EQ(ctx.pixel(73, 8), RED);
    EXPECT_EQ(ctx.pixel(77, 12), WHITE);
    EXPECT_EQ(ctx.pixel(78, 12), BG);
}

TEST_F(PictureDraw, ZoomActsAboutTheCentre)
{
    // A 4 x 4 source at (20, 20) has its centre at (22, 22). Doubling about that centre gives an 8
    // x 8 square from 18 to 25, so 17 and 26 are outside it and red fills 18 to 21.
    picture.blitRectFx(0, 0, 4, 4, 20, 20, 0.0f, 2.0f, false, false, 0, 0);
    EXPECT_EQ(ctx.pixel(18, 18), RED);
    EXPECT_EQ(ctx.pixel(21, 21), RED);
    EXPECT_EQ(ctx.pixel(22, 18), GREEN);
    EXPECT_EQ(ctx.pixel(25, 25), WHITE);
    EXPECT_EQ(ctx.pixel(17, 18), BG);
    EXPECT_EQ(ctx.pixel(26, 25), BG);
    // Zoom or alpha of 0 draws nothing.
    ctx.clear(0, 0, 0);
    // Both calls pass a zero factor, so any pixel at the centre (21, 21) would show that something
    // was drawn.
    picture.blitAlphaRectFx(0, 0, 4, 4, 20, 20, 0.0f, 0.0f, 1.0f, false, false, 0, 0);
    picture.blitAlphaRectFx(0, 0, 4, 4, 20, 20, 0.0f, 1.0f, 0.0f, false, false, 0, 0);
    EXPECT_EQ(ctx.pixel(21, 21), BG);
}

TEST_F(PictureDraw, RotationTurnsCounterClockwiseAboutThePivot)
{
    // Pivot (-2, -2) puts the centre of rotation on the top-left corner (40, 40).
    picture.blitRectFx(0, 0, 4, 4, 40, 40, 90.0f, 1.0f, false, false, -2.0f, -2.0f);
    // With y growing downward, a counter-clockwise quarter turn about (40, 40) takes the red texel
    // at offset (1, 1) to (41, 39). It takes green at (3, 1) to (41, 37), so the square now lies
    // above the pivot row.
    EXPECT_EQ(ctx.pixel(41, 39), RED);
    EXPECT_EQ(ctx.pixel(41, 37), GREEN);
    EXPECT_EQ(ctx.pixel(43, 39), BLUE);
    EXPECT_EQ(ctx.pixel(43, 37), WHITE);
    EXPECT_EQ(ctx.pixel(41, 41), BG);
    // Without a pivot it turns about its centre (62, 42) and stays on the same square.
    picture.blitRectFx(0, 0, 4, 4, 60, 40, 90.0f, 1.0f, false, false, 0, 0);
    // Turning about (62, 42), the red texel at (61, 41) moves to (61, 43) and green at (63, 41)
    // moves to (61, 40), so the picture's top-left corner ends up bottom-left.
    EXPECT_EQ(ctx.pixel(61, 43), RED);
    EXPECT_EQ(ctx.pixel(61, 40), GREEN);
    EXPECT_EQ(ctx.pixel(63, 43), BLUE);
    EXPECT_EQ(ctx.pixel(63, 40), WHITE);
}

TEST_F(PictureDraw, BlitColourAndAlpha)
{
    uint32_t white[16];
    for (uint32_t& p : white)
        p = WHITE;
    ZGraphicGL solid;
    solid.loadPictureFromPixels(white, 4, 4, true, false, false, nullptr);
    const struct {
        float colour[4];
        float alpha;
        uint32_t expected;
    } cases[] = {
        {{1, 1, 1, 1}, 0.5f, rgb(128, 128, 128)},
        {{1, 0, 0, 1}, 1.0f, rgb(255, 0, 0)},
        {{1, 0, 0, 0.5f}, 0.5f, rgb(64, 0, 0)},
        {{0, 0.5f, 1, 1}, 1.0f, rgb(0, 128, 255)},
    };
    int x = 5;
    for (const auto& c : cases) {
        solid.setBlitColour(c.colour[0], c.colour[1], c.colour[2], c.colour[3]);
        solid.blitAlphaRectFxF(0, 0, 4, 4, float(x), 60.0f, 0.0f, 1.0f, c.alpha, false, false, 0, 0);
        // A tolerance of 2 absorbs the half-step rounding of values such as 127.5.
        EXPECT_TRUE(near(ctx.pixel(x + 1, 61), c.expected, 2)) << std::hex << ctx.pixel(x + 1, 61);
        x += 10;
    }
    // An opaque blit is tinted too; the next picture without a colour is white again.
    solid.setBlitColour(0, 1, 0, 1);
    solid.blitRect(0, 0, 4, 4, 60, 60, false, false);
    picture.blitRect(0, 0, 4, 4, 70, 60, false, false);
    EXPECT_EQ(ctx.pixel(61, 61), GREEN);
    EXPECT_EQ(ctx.pixel(73, 63), WHITE);
}

TEST_F(PictureDraw, BlendPresetsOverAGreyBackground)
{
    uint32_t half[16];
    // The 0.5 factors below come from this texel alpha: a = 128/255, about 0.502.
    for (uint32_t& p : half)
        p = 0x800000FFu;  // red, alpha 128
    ZGraphicGL source;
    source.loadPictureFromPixels(half, 4, 4, true, true, false, nullptr);
    const float a = 128.0f / 255.0f;
    const int g = 128;
    const struct {
        int preset;
        uint32_t expected;
    } cases[] = {
        {0, rgb(255, g, g)},
        {1, rgb(uint32_t(255 * a + g * (1 - a) + 0.5f), uint32_t(g * (1 - a) + 0.5f), uint32_t(g * (1 - a) + 0.5f))},
        {2, rgb(255, uint32_t(g * (1 - a) + 0.5f), uint32_t(g * (1 - a) + 0.5f))},
        {3, rgb(uint32_t(g * (1 - a) + 0.5f), uint32_t(g * (1 - a) + 0.5f), uint32_t(g * (1 - a) + 0.5f))},
        {4, rgb(255, g, g)},
        {5, rgb(g, 0, 0)},
    };
    for (const auto& c : cases) {
        ctx.clear(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f);
        source.setBlendMode(c.preset);
        source.blitAlphaRect(0, 0, 4, 4, 10, 10, false, false);
        EXPECT_TRUE(near(ctx.pixel(11, 11), c.expected, 2))
            << "preset " << c.preset << " got " << std::hex << ctx.pixel(11, 11);
        // (20, 20) lies outside the 4 x 4 blit at (10, 10), so it must keep the cleared grey
        // whatever the preset.
        EXPECT_TRUE(near(ctx.pixel(20, 20), rgb(g, g, g), 1));
    }
}

TEST_F(PictureDraw, MaskBlitTakesTheMaskAlpha)
{
    // The mask blit needs a second texture unit, so contexts without one skip rather than fail.
    if (!ctx.hasMultitexture)
        GTEST_SKIP() << "no multitexturing";
    uint32_t green[16], mask[16];
    for (int i = 0; i < 16; ++i) {
        green[i] = GREEN;
        // i % 4 is the column, so columns 0 and 1 are opaque in every row. Stretched to 8 pixels
        // wide at x 20, they cover 20 to 23.
        mask[i] = (i % 4) < 2 ? 0xFFFFFFFFu : 0x00FFFFFFu;  // left half opaque
    }
    ZGraphicGL colour, maskPicture;
    colour.loadPictureFromPixels(green, 4, 4, true, false, false, nullptr);
    maskPicture.loadPictureFromPixels(mask, 4, 4, true, true, false, nullptr);
    colour.blitWithMask(&maskPicture, false, false, 0, 0, 4, 4, 0, 0, 4, 4, 20, 20, 28, 28);
    EXPECT_EQ(ctx.pixel(20, 20), GREEN);
    EXPECT_EQ(ctx.pixel(23, 27), GREEN);
    EXPECT_EQ(ctx.pixel(24, 20), BG);
    EXPECT_EQ(ctx.pixel(27, 27), BG);
    // Mirrored, the opaque half is on the right.
    colour.blitWithMask(&maskPicture, true, false, 0, 0, 4, 4, 0, 0, 4, 4, 40, 20, 48, 28);
    EXPECT_EQ(ctx.pixel(40, 20), BG);
    EXPECT_EQ(ctx.pixel(47, 20), GREEN);
    // The same picture blitted right after the mask blit is placed and sampled as usual.
    picture.blitWithMask(&maskPicture, false, false, 0, 0, 4, 4, 0, 0, 4, 4, 100, 40, 104, 44);
    // Source (2, 0) to (4, 2) is the green quadrant, so a wrong texture or offset left over from
    // the mask blit would show as red or as a shifted edge.
    picture.blitRect(2, 0, 4, 2, 100, 20, false, false);
    EXPECT_EQ(ctx.pixel(100, 20), GREEN);
    EXPECT_EQ(ctx.pixel(101, 21), GREEN);
    EXPECT_EQ(ctx.pixel(102, 20), BG);
    // A null mask draws nothing; the next ordinary blit still works.
    colour.blitWithMask(nullptr, false, false, 0, 0, 4, 4, 0, 0, 4, 4, 60, 20, 68, 28);
    EXPECT_EQ(ctx.pixel(60, 20), BG);
    picture.blitRect(0, 0, 4, 4, 80, 20, false, false);
    EXPECT_EQ(ctx.pixel(80, 20), RED);
}

TEST_F(PictureDraw, LinesRectanglesAndQuads)
{
    ZGraphicGL primitive;
    // The far corner is exclusive: the fill covers x 10 to 19 and y 10 to 14, which is why 20 and
    // 15 stay background.
    primitive.fillRect(10, 10, 20, 15, 1, 0, 0, 1);
    EXPECT_EQ(ctx.pixel(10, 10), RED);
    EXPECT_EQ(ctx.pixel(19, 14), RED);
    EXPECT_EQ(ctx.pixel(20, 10), BG);
    EXPECT_EQ(ctx.pixel(10, 15), BG);
    EXPECT_EQ(ctx.pixel(9, 10), BG);

    // A y of 40.5 is the centre of pixel row 40, so the one-pixel line lights row 40 only and
    // leaves row 41 untouched.
    primitive.drawLine(30.0f, 40.5f, 60.0f, 40.5f, 0, 1, 0, 1);
    EXPECT_EQ(ctx.pixel(45, 40), GREEN);
    EXPECT_EQ(ctx.pixel(45, 41), BG);

    primitive.fillQuad(70, 10, 80, 10, 80, 20, 70, 20, 0, 0, 1, 1);
    EXPECT_EQ(ctx.pixel(75, 15), BLUE);

    primitive.fillQuadGradient(90, 10, 110, 10, 110, 30, 90, 30, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1);
    // The tolerance of 24 allows for the corner pixel centres sitting half a pixel inside the
    // quad, where the colours have already started to mix.
    EXPECT_TRUE(near(ctx.pixel(90, 10), RED, 24));
    EXPECT_TRUE(near(ctx.pixel(109, 10), GREEN, 24));
    EXPECT_TRUE(near(ctx.pixel(109, 29), WHITE, 24));
    EXPECT_TRUE(near(ctx.pixel(90, 29), BLUE, 24));

    // A first alpha of 0 draws nothing, whatever the others are.
    primitive.fillQuadGradient(120, 10, 130, 10, 130, 20, 120, 20, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    // The same zero-first-alpha rule is checked for fillRect as well as the gradient quad.
    primitive.fillRect(120, 30, 130, 40, 1, 1, 1, 0);
    EXPECT_EQ(ctx.pixel(125, 15), BG);
    EXPECT_EQ(ctx.pixel(125, 35), BG);

    // A blit after the primitives binds its texture again.
    picture.blitRect(0, 0, 4, 4, 140, 10, false, false);
    EXPECT_EQ(ctx.pixel(140, 10), RED);
    ZGraphicGL::drawSolidRect(140, 30, 150, 40, 1, 1, 1, 1);
    EXPECT_EQ(ctx.pixel(145, 35), WHITE);
}

TEST_F(PictureDraw, PiecesFromACallerLayout)
{
    // A 4 x 4 picture in two pieces on two textures: the left half in slot 0, the right in slot 1.
    const ZTextureSplice layout[3] = {
        {0, 0, 2, 4, 0, 0, 0},
        {2, 0, 4, 4, 1, 5, 3},
        {0, 0, 0, 0, 0, 0, 0},
    };
    ZGraphicGL pieced;
    // Each layout row appears to give a source rectangle followed by a slot and a position within
    // that slot's texture. The second row puts the right half into slot 1 at (5, 3) rather than at
    // the origin, so a blit that ignored the offset would sample the wrong texels.
    pieced.loadPictureFromPixels(quad, 4, 4, true, false, true, layout);
    ASSERT_TRUE(pieced.isSpliced());
    EXPECT_EQ(pieced.getTextureCount(), 2);
    EXPECT_EQ(pieced.getSlot(1).textureWidth, 64.0f);  // never below 64 texels
    pieced.blitRect(0, 0, 4, 4, 10, 50, false, false);
    pieced.blitAlphaRectFx(0, 0, 4, 4, 20, 50, 0.0f, 1.0f, 1.0f, true, false, 0, 0);
    EXPECT_EQ(ctx.pixel(10, 50), RED);
    EXPECT_EQ(ctx.pixel(13, 50), GREEN);
    EXPECT_EQ(ctx.pixel(13, 53), WHITE);
    // With flipX the pieces swap sides, so green (from slot 1) lands at the left and blue at the
    // bottom-right.
    EXPECT_EQ(ctx.pixel(20, 50), GREEN);
    EXPECT_EQ(ctx.pixel(23, 53), BLUE);
    // A matrix blit draws nothing on a picture in pieces.
    pieced.blitAlphaRectMatrix(0, 0, 4, 4, 1, 0, 30, 0, 1, 50, 1.0f);
    EXPECT_EQ(ctx.pixel(30, 50), BG);
}

TEST_F(PictureDraw, SavedFrameWithEveryVariant)
{
    ctx.clear(0.2f, 0.25f, 0.3f);
    ZGraphicGL primitive;
    int x = 4;
    // Each blit is joined to step() with the comma operator, so x moves 12 pixels right after
    // every variant and the variants sit side by side.
    auto step = [&x] { x += 12; };
    picture.blitRect(0, 0, 4, 4, int16_t(x), 4, false, false), step();
    picture.blitRect(0, 0, 4, 4, int16_t(x), 4, true, false), step();
    picture.blitRect(0, 0, 4, 4, int16_t(x), 4, false, true), step();
    picture.blitRectFx(0, 0, 4, 4, int16_t(x), 4, 0.0f, 2.0f, false, false, 0, 0), step();
    picture.blitRectFx(0, 0, 4, 4, int16_t(x), 8, 45.0f, 2.0f, false, false, 0, 0), step();
    picture.blitAlphaRectFx(0, 0, 4, 4, int16_t(x), 4, 0.0f, 1.0f, 0.5f, false, false, 0, 0), step();
    picture.stretchAlphaRect(0, 0, 4, 4, float(x), 4, float(x + 10), 14, 1.0f, 0.0f, 0, 0, false, false), step();
    picture.blitArbitraryQuad(0, 0, 4, 0, 4, 4, 0, 4, float(x), 4, float(x + 10), 6, float(x + 8), 14, float(x), 12);
    step();
    picture.setBlitColour(1, 1, 0, 1);
    picture.blitAlphaRect(0, 0, 4, 4, int16_t(x), 4, false, false), step();
    picture.setBlitColour(1, 1, 1, 1);
    for (int preset = 0; preset <= 5; ++preset) {
        // A mid-grey backing square is drawn under each preset so the blend result differs visibly
        // from the frame's dark background.
        primitive.fillRect(float(4 + preset * 20), 30, float(20 + preset * 20), 46, 0.5f, 0.5f, 0.5f, 1);
        picture.setBlendMode(preset);
        picture.blitAlphaRectFx(0, 0, 4, 4, int16_t(6 + preset * 20), 32, 0.0f, 3.0f, 0.6f, false, false, 0, 0);
    }
    // Blend mode 1 is restored because preset 5 would otherwise stay set on the picture.
    picture.setBlendMode(1);
    primitive.drawLine(4, 60.5f, 150, 60.5f, 1, 1, 0, 1);
    primitive.fillRect(4, 66, 40, 80, 0, 0.6f, 0.3f, 1);
    primitive.fillQuadGradient(50, 66, 90, 66, 90, 110, 50, 110, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1);
    primitive.plotPixel(100, 70, 1, 1, 1, 1);

    uint32_t* pixels = ctx.frame();
    ZImage frame;
    // The read-back frame is wrapped in a ZImage so it can be encoded as a PNG.
    frame.setImage(ctx.w, ctx.h, false, pixels);
    uint8_t* png = nullptr;
    uint64_t size = 0;
    ASSERT_TRUE(frame.encodeImage(ZImage::TYPE_PNG, &png, &size, 94));
    const char* build = std::getenv("FINBOLT_TEST_BUILD");
    // The PNG goes to the directory named by FINBOLT_TEST_BUILD, or to the working directory when
    // that variable is unset.
    const std::string path = std::string(build ? build : ".") + "/graphics_variants.png";
    EXPECT_TRUE(zWriteImageFile(path.c_str(), png, size));
    delete[] png;
    // The first, unflipped blit at (4, 4) must still be red after everything else was drawn, which
    // shows that no later variant overlapped it.
    EXPECT_EQ(ctx.pixel(4, 4), RED);
}
