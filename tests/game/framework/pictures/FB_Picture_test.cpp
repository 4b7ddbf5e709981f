// Pictures with mip levels: which levels load and are released for a requested size, the
// level chain and its search, masks, clipping, the eight orientations and the mip draws.
#include <vector>

#include "PictureFixture.h"

namespace {

class PictureTest : public PictureFixture {
protected:
    // Level 0 and mip levels 1-3, all PNG, for a picture 2048 wide.
    void makeChain()
    {
        for (const char* name : {"pic.png", "picmip1.png", "picmip2.png", "picmip3.png"})
            touch(name);
    }
    // The result has one flag per level, in chain order, so each case compares the whole pattern
    // at once.
    std::vector<bool> loadedLevels(const FB_Picture& picture) const
    {
        std::vector<bool> levels;
        for (int32_t i = 0; i < picture.getLevelCount(); ++i)
            levels.push_back(picture.isLevelLoaded(i));
        return levels;
    }
};

using Levels = std::vector<bool>;

} // namespace

// The level widths halve from 2048: 2048, 1024, 512, 256. The smallest level at least as wide as
// the request is loaded along with every smaller one. A request of 600 loads 1024 and below; a
// request of 300 loads 512 and 256.
TEST_F(PictureTest, LevelsLoadUpToTheRequestedSize)
{
    struct Case {
        int32_t width, request;
        Levels loaded; // levels 0-3
        int32_t storedRequest;
    } cases[] = {
        {2048, 300, {false, false, true, true}, 300},   // 256 and 512 wide
        {2048, 100, {false, false, false, true}, 256},  // a request below 256 loads as 256
        {2048, 256, {false, false, false, true}, 256},
        {2048, 600, {false, true, true, true}, 600},
        {2048, 5000, {true, true, true, true}, 5000},
        {-1, 300, {true, true, true, true}, 300},       // size not read yet: everything
    };
    makeChain();
    for (const Case& c : cases) {
        FB_Picture picture(path("pic"), false);
        picture.setSize(c.width, 1024);
        picture.requestSize(c.request);
        picture.loadIfNeeded();
        EXPECT_EQ(c.loaded, loadedLevels(picture)) << c.width << " / " << c.request;
        EXPECT_EQ(c.storedRequest, picture.getRequestedSize()) << c.request;
    }
    FB_Picture picture(path("pic"), false);
    picture.loadAll();
    // The mip level exists as a PNG, and that is the file loaded. No picture is made for a JPEG of
    // the same name.
    ASSERT_NE(nullptr, probeFor("picmip2.png"));
    EXPECT_EQ(nullptr, probeFor("picmip2.jpg"));
}

TEST_F(PictureTest, RequestsOnlyGrowUnlessCleared)
{
    FB_Picture picture(path("pic"), false);
    EXPECT_EQ(0, picture.getRequestedSize());
    picture.requestSize(500);
    // Requests keep the largest value asked for, so 300 after 500 leaves 500. Only 0 resets the
    // request.
    picture.requestSize(300);
    EXPECT_EQ(500, picture.getRequestedSize());
    picture.requestSize(0);
    EXPECT_EQ(0, picture.getRequestedSize());
    picture.loadLevels(); // nothing with no request
    EXPECT_EQ(0, picture.getLevelCount());
}

TEST_F(PictureTest, ReleaseKeepsTheFirstLevelWiderThanTheRequest)
{
    struct Case {
        int32_t request;
        Levels loaded;
    } cases[] = {
        {300, {false, false, true, true}},
        {256, {false, false, true, true}}, // equal width: the next larger level is spared too
        {200, {false, false, false, true}},
        {1024, {true, true, true, true}},
        {0, {}},                           // the list itself is emptied
    };
    makeChain();
    for (const Case& c : cases) {
        FB_Picture picture(path("pic"), false);
        picture.setSize(2048, 1024);
        picture.loadAll();
        // loadAll leaves a large request, and requests only grow, so it has to be cleared before
        // the case's request can take effect.
        picture.requestSize(0);
        picture.requestSize(c.request);
        picture.releaseUnneededLevels();
        EXPECT_EQ(c.loaded, loadedLevels(picture)) << c.request;
    }
    // Each picture is destroyed at the end of its loop pass, so no probe is left alive.
    size_t live = PictureProbe::alive().size();
    EXPECT_EQ(0u, live); // every level of every picture was freed with its picture

    FB_Picture kept(path("pic"), false);
    kept.setSize(2048, 1024);
    // A picture kept loaded loads every level, and a zero request does not release any of them.
    kept.setKeepLoaded(true);
    kept.loadIfNeeded();
    kept.requestSize(0);
    kept.releaseUnneededLevels();
    EXPECT_EQ(Levels({true, true, true, true}), loadedLevels(kept));
}

TEST_F(PictureTest, KeptPictureLoadsOnceAndTheChainIsSearchedOncePerEmptiedList)
{
    makeChain();
    FB_Picture kept(path("pic"), false);
    kept.setKeepLoaded(true);
    kept.loadIfNeeded();
    // The first load makes one picture per level, four in all, with the request set to 10000. The
    // second load makes none.
    EXPECT_EQ(4u, PictureProbe::made().size());
    EXPECT_EQ(10000, kept.getRequestedSize());
    kept.loadIfNeeded();
    EXPECT_EQ(4u, PictureProbe::made().size());

    // A picture loaded every frame does not search the files again: a new mip file shows up
    // only once the list has been emptied.
    FB_Picture picture(path("pic"), false);
    picture.setSize(2048, 1024);
    picture.requestSize(300);
    picture.loadIfNeeded();
    EXPECT_EQ(4, picture.getLevelCount());
    // The new file would be a fifth level. It is missed while the level list is still filled, and
    // it is found once releasing empties the list and a load rebuilds it.
    touch("picmip4.png");
    picture.loadIfNeeded();
    EXPECT_EQ(4, picture.getLevelCount());
    picture.requestSize(0);
    picture.releaseUnneededLevels();
    EXPECT_EQ(0, picture.getLevelCount());
    picture.requestSize(300);
    picture.loadIfNeeded();
    EXPECT_EQ(5, picture.getLevelCount());
}

TEST_F(PictureTest, LevelChainIsCappedAndEndsAtTheFirstGap)
{
    // The chain has a JPEG level 0 and 23 PNG mips, 24 files in all. The count stops at
    // MAX_LEVELS.
    touch("a.jpg");
    for (int i = 1; i < 24; ++i)
        touch("amip" + std::to_string(i) + ".png");
    FB_Picture capped(path("a"), false);
    capped.loadAll();
    EXPECT_EQ(FB_Picture::MAX_LEVELS, capped.getLevelCount());

    // bmip2 is missing, so the chain ends after b.png and bmip1.jpg even though bmip3.png exists.
    // The chain also shows that a mip level may be a JPEG.
    for (const char* name : {"b.png", "bmip1.jpg", "bmip3.png"})
        touch(name);
    FB_Picture gap(path("b"), false);
    gap.loadAll();
    EXPECT_EQ(2, gap.getLevelCount());

    FB_Picture none(path("missing"), false);
    none.loadAll();
    EXPECT_EQ(0, none.getLevelCount());
    EXPECT_FALSE(none.hasLoadedLevel());
}

TEST_F(PictureTest, JpegTakesTheFirstMaskThatLoads)
{
    struct Case {
        const char* name;
        std::vector<const char*> files;
        bool bmpFails;
        const char* loaded;
        const char* mask; // "" when loaded without one
    } cases[] = {
        {"png", {"p1.png", "p1.jpg", "p1mask.png"}, false, "p1.png", ""},
        {"plain jpeg", {"p2.jpg"}, false, "p2.jpg", ""},
        {"bmp mask", {"p3.jpg", "p3mask.bmp", "p3mask.png"}, false, "p3.jpg", "p3mask.bmp"},
        {"bmp fails, png next", {"p4.jpg", "p4mask.bmp", "p4mask.png"}, true, "p4.jpg", "p4mask.png"},
        {"jpeg mask", {"p5.jpg", "p5mask.jpg"}, false, "p5.jpg", "p5mask.jpg"},
        {"only mask fails", {"p6.jpg", "p6mask.bmp"}, true, "p6.jpg", ""},
    };
    for (const Case& c : cases) {
        for (const char* f : c.files)
            touch(f);
        // The base name is the first two characters of the first file, for example "p3" from
        // "p3.jpg".
        std::string base = std::string(c.files[0]).substr(0, 2);
        // Listing a mask path in badMasks makes loading that mask fail.
        if (c.bmpFails)
            PictureProbe::badMasks().insert(path(base + "mask.bmp"));
        FB_Picture picture(path(base), false);
        picture.loadAll();
        PictureProbe* p = probeFor(c.loaded);
        ASSERT_NE(nullptr, p) << c.name;
        // A PNG takes no mask. A JPEG takes mask.bmp first, then mask.png if the bmp fails, and it
        // also takes mask.jpg. When every mask fails, the JPEG loads without one.
        EXPECT_EQ(*c.mask ? path(c.mask) : "", p->mask) << c.name;
    }
}

TEST_F(PictureTest, GridsCutWholeCellsInRowOrder)
{
    FB_Picture picture(path("grid"), false);
    picture.setSize(100, 70);
    // Cells are whole only: 100 / 30 gives 3 columns and 70 / 30 gives 2 rows. The leftover 10
    // pixels in each direction are dropped.
    picture.cutGrid(30, 30, -1); // 3 x 2 whole cells
    ASSERT_EQ(6, picture.getRectCount());
    picture.setCurrentRect(4);
    EXPECT_EQ(30, picture.getRectWidth());
    // A count of 2 appends two more cells, giving 8.
    picture.cutGrid(30, 30, 2);
    EXPECT_EQ(8, picture.getRectCount());
    // Cells step by 32, so 100 / 32 gives 3 and 70 / 32 gives 2. That adds 6 cells, for 14. Each
    // rectangle is still 30 by 30, without the gutter.
    picture.cutGridWithGutter(30, 30, -1); // 32 x 32 cells: 3 x 2
    EXPECT_EQ(14, picture.getRectCount());
    picture.setCurrentRect(13);
    EXPECT_EQ(30, picture.getRectWidth());
    EXPECT_EQ(30, picture.getRectHeight());
    picture.cutGrid(0, 30, -1); // no cell size, no cells
    EXPECT_EQ(14, picture.getRectCount());
}

TEST_F(PictureTest, ClipMovesSourceAndDestinationTogether)
{
    struct Case {
        const char* name;
        bool clip;
        int32_t x, y;
        bool flipX;
        bool drawn;
        // The 64 by 32 rectangle is clipped to the 0,0 to 800,600 rectangle. At x −16 the first 16
        // source columns are cut and the destination moves to 0, and the flipped case expects the
        // same trim. At 780 and 590, 800 − 780 = 20 columns and 600 − 590 = 10 rows remain. At −64
        // nothing is left, so nothing is drawn.
        float sx1, sy1, sx2, sy2, dx, dy;
    } cases[] = {
        {"no clip", false, -16, -8, false, true, 0, 0, 64, 32, -16, -8},
        {"left edge", true, -16, 10, false, true, 16, 0, 64, 32, 0, 10},
        {"left edge flipped", true, -16, 10, true, true, 16, 0, 64, 32, 0, 10},
        {"right and bottom", true, 780, 590, false, true, 0, 0, 20, 10, 780, 590},
        {"top", true, 5, -30, false, true, 0, 30, 64, 32, 5, 0},
        {"outside", true, -64, 10, false, false, 0, 0, 0, 0, 0, 0},
    };
    touch("c.png");
    for (const Case& c : cases) {
        FB_Picture picture(path("c"), false);
        picture.loadAll();
        picture.addRect(0, 0, 64, 32);
        picture.setCurrentRect(0);
        picture.setClipRect(c.clip, 0, 0, 800, 600);
        picture.drawAt(c.x, c.y, c.flipX, false);
        // The transformed draw expects the same clipped rectangles as the plain draw, even at zoom
        // 2.
        picture.drawTransformed(c.x, c.y, c.flipX, false, 30, 2, 0.5f);
        PictureProbe* p = probeFor("c.png");
        ASSERT_NE(nullptr, p);
        ASSERT_EQ(c.drawn ? 2u : 0u, p->draws.size()) << c.name;
        for (const PictureProbe::Blit& b : p->draws) {
            EXPECT_EQ(c.sx1, b.sx1) << c.name;
            EXPECT_EQ(c.sy1, b.sy1) << c.name;
            EXPECT_EQ(c.sx2, b.sx2) << c.name;
            EXPECT_EQ(c.sy2, b.sy2) << c.name;
            EXPECT_EQ(c.dx, b.x1) << c.name;
            EXPECT_EQ(c.dy, b.y1) << c.name;
            EXPECT_EQ(c.flipX, b.flipX) << c.name;
        }
        if (c.drawn) {
            EXPECT_EQ(PictureProbe::FX, p->draws[1].kind);
            EXPECT_EQ(2.0f, p->draws[1].zoom);
            EXPECT_EQ(0.5f, p->draws[1].alpha);
        }
    }
}

TEST_F(PictureTest, NothingIsDrawnWithoutALevelOrARectangle)
{
    touch("d.png");
    FB_Picture picture(path("d"), false);
    picture.addRect(0, 0, 10, 10);
    picture.setCurrentRect(0);
    picture.drawAt(0, 0, false, false); // not loaded yet
    picture.loadAll();                  // the load resets the current rectangle
    picture.drawAt(0, 0, false, false);
    picture.drawOriented(0, 0, 0, 10, 10);
    picture.drawStretched(false, false, 0, 0, 10, 10, 0, 1);
    picture.drawTransformedMip(0, 0, false, false, 0, 1, 1);
    // Only one rectangle exists, so index 5 selects nothing, and the rectangle width reads as 0.
    picture.setCurrentRect(5);
    picture.drawAt(0, 0, false, false);
    EXPECT_EQ(0, picture.getRectWidth());
    PictureProbe* p = probeFor("d.png");
    ASSERT_NE(nullptr, p);
    EXPECT_TRUE(p->draws.empty());
    EXPECT_TRUE(p->quads.empty());
}

TEST_F(PictureTest, EightOrientations)
{
    // Source corners L = 10, T = 20, R = 50, B = 80 onto the box (100, 200)-(300, 400).
    const float L = 10, T = 20, R = 50, B = 80;
    struct Case {
        int32_t orientation;
        // Orientations 0 to 3 place the source corners in the four rotated orders. Orientations 4
        // to 7 are the mirrored orders: 4 swaps left and right of 0, and 6 swaps top and bottom.
        float s[8]; // onto top-left, top-right, bottom-right, bottom-left
    } cases[] = {
        {0, {L, T, R, T, R, B, L, B}}, {1, {R, T, R, B, L, B, L, T}}, {2, {R, B, L, B, L, T, R, T}},
        {3, {L, B, L, T, R, T, R, B}}, {4, {R, T, L, T, L, B, R, B}}, {5, {L, T, L, B, R, B, R, T}},
        {6, {L, B, R, B, R, T, L, T}}, {7, {R, B, R, T, L, T, L, B}},
    };
    touch("o.png");
    FB_Picture picture(path("o"), false);
    picture.loadAll();
    picture.addRect(10, 20, 50, 80);
    picture.setCurrentRect(0);
    for (const Case& c : cases)
        picture.drawOriented(c.orientation, 100, 200, 300, 400);
    // Orientations 8 and −1 record no quad, which leaves exactly eight quads to check.
    picture.drawOriented(8, 100, 200, 300, 400);
    picture.drawOriented(-1, 100, 200, 300, 400);
    PictureProbe* p = probeFor("o.png");
    ASSERT_NE(nullptr, p);
    ASSERT_EQ(8u, p->quads.size());
    const float box[8] = {100, 200, 300, 200, 300, 400, 100, 400};
    for (const Case& c : cases) {
        const RecordedQuad& q = p->quads[c.orientation];
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(c.s[i], q.s[i]) << "orientation " << c.orientation << ", value " << i;
            EXPECT_EQ(box[i], q.d[i]) << "orientation " << c.orientation << ", value " << i;
        }
    }
}

TEST_F(PictureTest, MipDrawsPickTheLevelForTheZoom)
{
    struct Case {
        float zoom;
        int32_t request;    // 0: every level loaded
        const char* level;  // the file drawn from, "" for none
        // The level's zoom is the zoom times the level's shrink factor: 0.3 × 2 = 0.6, 0.2 × 4 =
        // 0.8, 0.001 × 8 = 0.008. x keeps the centre in place: level 0 has half-width 1024, so a
        // level with half-width 512 starts at 100 + 1024 − 512.
        float sx2, zoom2, x;
    } cases[] = {
        {1.0f, 0, "pic.png", 2048, 1.0f, 100},
        {0.5f, 0, "pic.png", 2048, 0.5f, 100},
        {0.3f, 0, "picmip1.png", 1024, 0.6f, 100 + 1024 - 512},
        {0.2f, 0, "picmip2.png", 512, 0.8f, 100 + 1024 - 256},
        {0.001f, 0, "picmip3.png", 256, 0.008f, 100 + 1024 - 128},
        // Levels 2 and 3 loaded: zoom 1 falls back to the first loaded smaller level.
        {1.0f, 300, "picmip2.png", 512, 4.0f, 100 + 1024 - 256},
        // Level 1 wanted, only 2 and 3 loaded.
        {0.3f, 300, "picmip2.png", 512, 1.2f, 100 + 1024 - 256},
    };
    makeChain();
    for (const Case& c : cases) {
        PictureProbe::made().clear();
        FB_Picture picture(path("pic"), false);
        picture.setSize(2048, 1024);
        if (c.request > 0) {
            picture.requestSize(c.request);
            // A request of 300 loads only levels 2 and 3. Zoom 1 then draws from level 2 at 1 × 4
            // = 4.
            picture.loadIfNeeded();
        } else {
            picture.loadAll();
        }
        picture.addRect(0, 0, 2048, 1024);
        picture.setCurrentRect(0);
        picture.drawTransformedMip(100, 50, true, false, 45, c.zoom, 0.75f);
        // The float variant, at x 100.5, is expected to land exactly 0.5 to the right of the
        // integer draw.
        picture.drawTransformedMipF(true, false, 100.5f, 50, 45, c.zoom, 0.75f);
        PictureProbe* p = probeFor(c.level);
        ASSERT_NE(nullptr, p) << c.zoom;
        ASSERT_EQ(2u, p->draws.size()) << c.zoom;
        EXPECT_EQ(c.sx2, p->draws[0].sx2) << c.zoom;
        EXPECT_FLOAT_EQ(c.zoom2, p->draws[0].zoom) << c.zoom;
        EXPECT_EQ(c.x, p->draws[0].x1) << c.zoom;
        EXPECT_EQ(c.x + 0.5f, p->draws[1].x1) << c.zoom;
        EXPECT_TRUE(p->draws[0].flipX);
        EXPECT_EQ(45.0f, p->draws[0].angle);
        EXPECT_EQ(0.75f, p->draws[0].alpha);
    }
}

TEST_F(PictureTest, NoLoadedLevelDrawsNothing)
{
    makeChain();
    // Level files exist but no picture can be made (no window yet): the levels stay empty.
    FB_Picture::setPictureMaker([]() -> ZGraphic* { return nullptr; });
    FB_Picture picture(path("pic"), false);
    picture.loadAll();
    EXPECT_EQ(4, picture.getLevelCount());
    EXPECT_FALSE(picture.hasLoadedLevel());
    picture.addRect(0, 0, 16, 16);
    picture.setCurrentRect(0);
    picture.drawTransformedMip(0, 0, false, false, 0, 1, 1);
    picture.drawTransformedMipF(false, false, 0, 0, 0, 0.01f, 1);
    picture.drawAt(0, 0, false, false);
    EXPECT_TRUE(PictureProbe::made().empty());
}

TEST_F(PictureTest, StateCallsReachEveryLoadedLevel)
{
    makeChain();
    FB_Picture picture(path("pic"), false);
    picture.setSize(2048, 1024);
    picture.requestSize(300);
    picture.loadIfNeeded();
    // These calls are expected to reach the two loaded levels, 2 and 3.
    picture.setColour(0.5f, 0.25f, 1, 0.75f);
    picture.setAdditiveBlending();
    picture.setSmoothing(false);
    // Level 0 is not loaded, so the width set earlier, 2048, remains.
    picture.readSize(); // level 0 is not loaded: the size stays
    EXPECT_EQ(2048, picture.getWidth());
    for (const char* name : {"picmip2.png", "picmip3.png"}) {
        PictureProbe* p = probeFor(name);
        ASSERT_NE(nullptr, p) << name;
        EXPECT_EQ(0.25f, p->colour[1]);
        // After setAdditiveBlending the probes record blend mode 0. After setAlphaBlending they
        // record 1.
        EXPECT_EQ(0, p->blendMode);
        EXPECT_FALSE(p->linear);
    }
    picture.setAlphaBlending();
    EXPECT_EQ(1, probeFor("picmip3.png")->blendMode);
}
