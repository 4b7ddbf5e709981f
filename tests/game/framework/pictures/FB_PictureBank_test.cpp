// The picture bank: a whole picture as one chunk, and the plain, screen-culled and scaled
// draws of every chunk.
#include "FB_PictureBank.h"
#include "FB_GameScreen.h"
#include "PictureFixture.h"

namespace {

// Every test here has whole.png on disk, and the probes report it as 640 by 480.
class PictureBankTest : public PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        touch("whole.png");
        PictureProbe::sizes()[path("whole.png")] = {640, 480};
    }
};

} // namespace

TEST_F(PictureBankTest, WholePictureIsOneChunkAtTheOrigin)
{
    FB_PictureBank bank(false);
    // The path is given without an extension, and the bank finds whole.png, which is where its
    // probe is recorded.
    bank.addPicture(path("whole"));
    EXPECT_EQ(640, bank.getWidth());
    EXPECT_EQ(480, bank.getHeight());
    ASSERT_EQ(1, bank.getPictureCount());
    EXPECT_EQ(1, bank.getPicture(0)->getRectCount());
    bank.draw(10, 20);
    PictureProbe* p = probeFor("whole.png");
    ASSERT_NE(nullptr, p);
    ASSERT_EQ(1u, p->draws.size());
    EXPECT_EQ(PictureProbe::AT, p->draws[0].kind);
    // The single chunk covers the full 640 by 480 source and lands at the position passed to draw.
    EXPECT_EQ(640.0f, p->draws[0].sx2);
    EXPECT_EQ(480.0f, p->draws[0].sy2);
    EXPECT_EQ(10.0f, p->draws[0].x1);
    EXPECT_EQ(20.0f, p->draws[0].y1);

    FB_PictureBank missing(false);
    missing.addPicture(path("nothing"));
    // With no file, the size stays −1, and the draw below must complete without drawing.
    EXPECT_EQ(-1, missing.getWidth()); // never measured
    missing.draw(0, 0);
}

TEST_F(PictureBankTest, OnScreenDrawSkipsChunksOffTheScreen)
{
    struct Case {
        int32_t x, y;
        bool drawn;
    } cases[] = {
        {0, 0, true},       {800, 0, true},     {801, 0, false},  {-640, 0, true},
        {-641, 0, false},   {0, 600, true},     {0, 601, false},  {0, -480, true},
        {0, -481, false},
    };
    // On the 800 by 600 screen, the 640 by 480 chunk is drawn while any edge touches the screen.
    // At x 800 its left edge meets the right border. At x −640 its right edge meets 0. One pixel
    // further either way skips it, and the same holds vertically for 600 and −480.
    ASSERT_EQ(800, getScreenWidth());
    ASSERT_EQ(600, getScreenHeight());
    FB_PictureBank bank(false);
    bank.addPicture(path("whole"));
    PictureProbe* p = probeFor("whole.png");
    ASSERT_NE(nullptr, p);
    for (const Case& c : cases) {
        p->draws.clear();
        // An on-screen draw goes through the FX blit with zoom 1, carrying the alpha passed in.
        bank.drawOnScreen(c.x, c.y, 0.5f);
        ASSERT_EQ(c.drawn ? 1u : 0u, p->draws.size()) << c.x << ", " << c.y;
        if (c.drawn) {
            EXPECT_EQ(PictureProbe::FX, p->draws[0].kind);
            EXPECT_EQ(1.0f, p->draws[0].zoom);
            EXPECT_EQ(0.5f, p->draws[0].alpha);
        }
    }
}

TEST_F(PictureBankTest, ScaledDrawFitsTheWholeImageInTheBox)
{
    FB_PictureBank bank(false);
    bank.addPicture(path("whole"));
    bank.drawScaled(100, 50, 320, 120, 0.25f);
    PictureProbe* p = probeFor("whole.png");
    ASSERT_NE(nullptr, p);
    ASSERT_EQ(1u, p->draws.size());
    const PictureProbe::Blit& b = p->draws[0];
    EXPECT_EQ(PictureProbe::STRETCH, b.kind);
    EXPECT_EQ(100.0f, b.x1);
    EXPECT_EQ(50.0f, b.y1);
    // The whole image is stretched to the box: 100 + 320 = 420 and 50 + 120 = 170.
    EXPECT_EQ(420.0f, b.x2);
    EXPECT_EQ(170.0f, b.y2);
    EXPECT_EQ(0.25f, b.alpha);

    // A bank without a size has no scale: nothing is drawn rather than a box at infinity.
    PictureProbe::sizes()[path("whole.png")] = {0, 0};
    // The size 0 by 0 is registered before this bank is made, so only its probe reports no size.
    // The loop then checks that no live probe other than the first bank's drew anything.
    FB_PictureBank empty(false);
    empty.addPicture(path("whole"));
    ASSERT_EQ(0, empty.getWidth());
    empty.drawScaled(0, 0, 100, 100, 1);
    for (PictureProbe* probe : PictureProbe::made()) {
        if (probe != p && PictureProbe::alive().count(probe)) {
            EXPECT_TRUE(probe->draws.empty());
        }
    }
}
