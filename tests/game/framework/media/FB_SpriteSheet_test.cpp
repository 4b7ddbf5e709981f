// Sprite sheets: loading through loadGamePicture, grid cutting, and how each draw reaches the
// picture (through a recording picture).
#include <limits>
#include <memory>

#include "FB_MediaFixture.h"
#include "FB_SpriteSheet.h"

namespace {

struct Size {
    const char* file;
    int width, height;
};

// Loads succeed for paths ending in one of the files, with its size.
FB_RecordingPicture::Loader sizes(std::vector<Size> table)
{
    // Matches on "/" plus the name at the end of the path, so "b.png" does not match ".../ab.png";
    // the length check keeps compare from starting before the path.
    return [table](const std::string& path, int* w, int* h) {
        for (const Size& s : table) {
            std::string f = std::string("/") + s.file;
            if (path.size() >= f.size() && path.compare(path.size() - f.size(), f.size(), f) == 0) {
                *w = s.width;
                *h = s.height;
                return true;
            }
        }
        return false;
    };
}

// A frame rectangle as left, top, right, bottom, with equality so whole frame lists compare in one
// EXPECT.
struct R {
    int l, t, r, b;
    bool operator==(const R& o) const { return l == o.l && t == o.t && r == o.r && b == o.b; }
};

// Collects the sheet's frames in index order for comparison with an expected list.
std::vector<R> framesOf(const FB_SpriteSheet& sheet)
{
    std::vector<R> out;
    for (int32_t i = 0; i < sheet.getFrameCount(); ++i) {
        const FB_SpriteFrame* f = sheet.getFrame(i);
        out.push_back({f->getLeft(), f->getTop(), f->getRight(), f->getBottom()});
    }
    return out;
}

class SpriteSheetTest : public FB_MediaFixture {};

TEST_F(SpriteSheetTest, LoadsFromTheGraphicsFolderAndAppliesBlendAndFilterAfterEveryLoad)
{
    setLoader(sizes({{"a.png", 64, 32}, {"b.png", 16, 16}}));
    // Built with false then true, the sheet records "blend:0" then "linear:1" on its picture.
    FB_SpriteSheet sheet("a.png", false, true);
    FB_RecordingPicture* p = picture(sheet);
    ASSERT_EQ(1u, p->loads.size());
    // A bare name is looked up in the data folder's graphics directory and loaded as a plain
    // picture.
    EXPECT_EQ("plain:" + dataFile("graphics/a.png"), p->loads[0]);
    EXPECT_EQ((std::vector<std::string>{"blend:0", "linear:1"}), p->states);
    EXPECT_EQ(64, sheet.getPictureWidth());
    EXPECT_EQ(32, sheet.getPictureHeight());

    // The same name again: no load and no state change.
    sheet.load("a.png");
    EXPECT_EQ(1u, p->loads.size());
    EXPECT_EQ(2u, p->states.size());

    // Another name reloads in place; a failed load still re-applies the state.
    sheet.load("missing.png");
    EXPECT_EQ(2u, p->loads.size());
    EXPECT_EQ(4u, p->states.size());
    EXPECT_EQ("missing.png", sheet.getFileName());
    EXPECT_NE(std::string::npos,
              log().find("alert \"Failed to Load Picture\": File \"missing.png\" failed to load (answered"));
}

TEST_F(SpriteSheetTest, AnEmptyNameLoadsNothingAndShowsNoAlert)
{
    // An empty name means no load, no state calls and no alert.
    FB_SpriteSheet sheet("", true, true);
    EXPECT_TRUE(picture(sheet)->loads.empty());
    EXPECT_TRUE(picture(sheet)->states.empty());
    EXPECT_EQ(std::string::npos, log().find("alert"));
}

TEST_F(SpriteSheetTest, ModeOnePrefersThePngThenTheJpegWithTheFirstMaskFound)
{
    struct Case {
        std::vector<const char*> files;  // present in the graphics folder
        bool pngLoads;
        std::vector<std::string> loads; // relative to the graphics folder
        bool alert;
    } cases[] = {
        {{"pic.png", "pic.jpg", "picmask.bmp"}, true, {"plain:pic.png"}, false},
        {{"pic.png", "pic.jpg", "picmask.png"}, false, {"plain:pic.png", "mask:pic.jpg|picmask.png"}, false},
        {{"pic.jpg", "picmask.png", "picmask.jpg"}, false, {"mask:pic.jpg|picmask.png"}, false},
        {{"pic.jpg", "picmask.jpg", "picmask.bmp"}, false, {"mask:pic.jpg|picmask.bmp"}, false},
        {{"pic.jpg"}, false, {"plain:pic.jpg"}, false},
        {{"picmask.png"}, false, {}, true},
    };
    for (const Case& c : cases) {
        // Each case clears the log and all five candidate files, so only that case's files exist.
        ZLog::reset();
        for (const char* f : {"pic.png", "pic.jpg", "picmask.bmp", "picmask.png", "picmask.jpg"})
            std::remove(dataFile(std::string("graphics/") + f).c_str());
        for (const char* f : c.files)
            writeFile(std::string("graphics/") + f);
        bool pngLoads = c.pngLoads;
        // With pngLoads false every .png load fails, as a mask or as the picture; other files
        // always load at 8 x 8.
        setLoader([pngLoads](const std::string& path, int* w, int* h) {
            *w = *h = 8;
            return pngLoads || path.find(".png") == std::string::npos;
        });
        FB_SpriteSheet sheet(true, true);
        sheet.setLoadMode(1);
        sheet.load("pic");
        std::vector<std::string> expected;
        std::string folder = dataFile("graphics/");
        // Case loads are written relative to the graphics folder; the folder is inserted after the
        // colon and, for masked loads, after the bar as well. "mask:pic.jpg|picmask.png" becomes
        // the folder path before both names.
        for (std::string l : c.loads) {
            size_t colon = l.find(':');
            l.insert(colon + 1, folder);
            size_t bar = l.find('|');
            if (bar != std::string::npos)
                l.insert(bar + 1, folder);
            expected.push_back(l);
        }
        EXPECT_EQ(expected, picture(sheet)->loads) << c.files[0];
        EXPECT_EQ(c.alert, log().find("File \"pic\" masked failed to load") != std::string::npos) << c.files[0];
    }
}

TEST_F(SpriteSheetTest, AJpegThatFailsCountsAsAFailedLoad)
{
    // No loader is set here, so the jpeg file exists but its load still fails and must count as a
    // failed masked load.
    writeFile("graphics/pic.jpg");
    FB_SpriteSheet sheet(true, true);
    sheet.setLoadMode(1);
    sheet.load("pic");
    EXPECT_NE(std::string::npos, log().find("File \"pic\" masked failed to load"));
    // Any other mode does nothing at all.
    FB_SpriteSheet other(true, true);
    // Mode 2 is not a mode the sheet handles, so no load is attempted.
    other.setLoadMode(2);
    other.load("pic");
    EXPECT_TRUE(picture(other)->loads.empty());
}

TEST_F(SpriteSheetTest, GridCutsWholeCellsInReadingOrder)
{
    struct Case {
        int width, height, cellW, cellH, count;
        std::vector<R> frames;
    } cases[] = {
        {300, 130, 128, 64, -1, {{0, 0, 128, 64}, {128, 0, 256, 64}, {0, 64, 128, 128}, {128, 64, 256, 128}}},
        {128, 64, 32, 32, 6, {{0, 0, 32, 32}, {32, 0, 64, 32}, {64, 0, 96, 32}, {96, 0, 128, 32}, {0, 32, 32, 64},
                              {32, 32, 64, 64}}},
        {128, 64, 32, 32, 0, {}},
        {128, 64, 32, 32, -2, {}},
        {64, 64, 64, 64, 5, {{0, 0, 64, 64}}},
        {63, 64, 64, 64, -1, {}},
        {0, 0, 64, 64, -1, {}},   // a picture that never loaded
        {64, 64, 0, 16, -1, {}},  // a cell without area
        {64, 64, 16, -3, -1, {}},
    };
    // First case: 300 x 130 with 128 x 64 cells fits 2 columns (256 px) and 2 rows (128 px),
    // leaving partial cells unused; count 6 of 8 stops after 6, 0 or a negative other than -1
    // gives none, and -1 takes every whole cell.
    for (const Case& c : cases) {
        setLoader(sizes({{"p.png", c.width, c.height}}));
        FB_SpriteSheet sheet("p.png", true, true);
        sheet.addFrameGrid(c.cellW, c.cellH, c.count);
        EXPECT_EQ(c.frames, framesOf(sheet)) << c.width << "x" << c.height << " cells " << c.cellW << "x"
                                             << c.cellH << " count " << c.count;
    }
}

TEST_F(SpriteSheetTest, FramesAndHotspotsKeepTheirOrderAndMissingOnesAreNull)
{
    setLoader(sizes({{"p.png", 100, 50}}));
    FB_SpriteSheet sheet("p.png", true, true);
    // Picture sizes are taken to the nearest whole pixel.
    picture(sheet)->width = 100.4f;
    picture(sheet)->height = 50.6f;
    sheet.addWholeFrame();
    sheet.addFrame(10, 20, 40, 26);
    EXPECT_EQ((std::vector<R>{{0, 0, 100, 51}, {10, 20, 40, 26}}), framesOf(sheet));
    // The frame is 40 - 10 = 30 wide and 26 - 20 = 6 tall.
    EXPECT_EQ(30, sheet.getFrameWidth(1));
    EXPECT_EQ(6, sheet.getFrameHeight(1));
    EXPECT_EQ(&sheet, sheet.getFrame(1)->getSheet());

    FB_SpriteFrame* f = sheet.getFrame(1);
    // Hotspots are kept in insertion order with visible flag, x, y and angle.
    f->addHotspot(true, 1.5, -2, 90);
    f->addHotspot(false, -3, 4, 0);
    ASSERT_EQ(2, f->getHotspotCount());
    EXPECT_EQ(1.5, f->getHotspot(0)->getX());
    EXPECT_EQ(-2, f->getHotspot(0)->getY());
    EXPECT_EQ(90, f->getHotspot(0)->getAngle());
    EXPECT_TRUE(f->getHotspot(0)->isVisible());
    EXPECT_FALSE(f->getHotspot(1)->isVisible());
    // Hotspot indices outside 0..count-1 give null.
    EXPECT_EQ(nullptr, f->getHotspot(2));
    EXPECT_EQ(nullptr, f->getHotspot(-1));

    // A missing frame gives null and a width and height of zero.
    for (int32_t bad : {-1, 2, 1000}) {
        EXPECT_EQ(nullptr, sheet.getFrame(bad));
        EXPECT_EQ(0, sheet.getFrameWidth(bad));
        EXPECT_EQ(0, sheet.getFrameHeight(bad));
    }
}

class SpriteSheetDrawTest : public FB_MediaFixture {
protected:
    void SetUp() override
    {
        FB_MediaFixture::SetUp();
        setLoader(sizes({{"tiles.png", 256, 256}}));
        // The recorder pointer belongs to the sheet's picture, so the sheet is destroyed before
        // the fixture tears down.
        sheet.reset(new FB_SpriteSheet("tiles.png", true, true));
        // A 64 x 64 tile at (64, 128), not at the origin, so the source rectangle in each draw can
        // be told from a whole-picture blit.
        sheet->addFrame(64, 128, 128, 192); // L 64, T 128, R 128, B 192: a 64 x 64 tile
        p = picture(*sheet);
    }
    void TearDown() override
    {
        sheet.reset();
        FB_MediaFixture::TearDown();
    }

    std::unique_ptr<FB_SpriteSheet> sheet;
    FB_RecordingPicture* p = nullptr;
};

TEST_F(SpriteSheetDrawTest, EachDrawIsOneCallWithTheFrameRectangle)
{
    // Each draw kind maps to one recorded op: opaque, alpha, rotated opaque, rotated alpha and
    // stretched. Opaque draws record zoom and alpha as 1, and unrotated draws record an angle of
    // 0.
    sheet->drawFrameOpaque(0, 10, 20, true, false);
    sheet->drawFrame(0, 11, 21, false, true);
    sheet->drawFrameRotatedOpaque(0, 12, 22, true, true, 30, 2);
    sheet->drawFrameRotated(0, 13, 23, false, false, 45, 0.5, 0.25);
    // Stretched to a 300 x 400 box at (1, 2) with angle 10 and alpha 0.5.
    sheet->drawFrameStretched(0, true, false, 1, 2, 300, 400, 10, 0.5f);
    ASSERT_EQ(5, p->drawCount);
    struct Expect {
        FB_RecordedOp op;
        float x, y, angle, zoom, alpha;
        bool flipX, flipY;
    } expected[] = {
        {FB_OP_BLIT_RECT, 10, 20, 0, 1, 1, true, false},
        {FB_OP_BLIT_ALPHA_RECT, 11, 21, 0, 1, 1, false, true},
        {FB_OP_BLIT_RECT_FX, 12, 22, 30, 2, 1, true, true},
        {FB_OP_BLIT_ALPHA_RECT_FX, 13, 23, 45, 0.5, 0.25, false, false},
        {FB_OP_STRETCH, 1, 2, 10, 1, 0.5, true, false},
    };
    for (int i = 0; i < 5; ++i) {
        const FB_RecordedDraw& d = p->draws[i];
        const Expect& e = expected[i];
        EXPECT_EQ(e.op, d.op) << i;
        EXPECT_EQ(64, d.source[0]) << i;
        EXPECT_EQ(128, d.source[1]) << i;
        EXPECT_EQ(128, d.source[2]) << i;
        EXPECT_EQ(192, d.source[3]) << i;
        EXPECT_EQ(e.x, d.dest[0]) << i;
        EXPECT_EQ(e.y, d.dest[1]) << i;
        EXPECT_EQ(e.angle, d.angle) << i;
        EXPECT_EQ(e.zoom, d.zoom) << i;
        EXPECT_EQ(e.alpha, d.alpha) << i;
        EXPECT_EQ(e.flipX, d.flipX) << i;
        EXPECT_EQ(e.flipY, d.flipY) << i;
        // Every draw uses the default pivot of (0, 0).
        EXPECT_EQ(0, d.pivotX) << i;
        EXPECT_EQ(0, d.pivotY) << i;
    }
    EXPECT_EQ(300, p->draws[4].dest[2]);
    EXPECT_EQ(400, p->draws[4].dest[3]);

    // The sheet passes its colour on unchanged to the picture.
    sheet->setColour(0.5f, 0.25f, 1, 0.75f);
    EXPECT_EQ(0.25f, p->colour[1]);
    EXPECT_EQ(0.75f, p->colour[3]);
}

TEST_F(SpriteSheetDrawTest, FarOffPositionsAndMissingFramesDrawNothing)
{
    // big lies outside the 16-bit range, and huge is the largest int32; -huge - 1 is the smallest.
    const int32_t big = 40000, huge = std::numeric_limits<int32_t>::max();
    sheet->drawFrame(0, big, 0, false, false);
    sheet->drawFrame(0, 0, -big, false, false);
    sheet->drawFrameOpaque(0, huge, 0, false, false);
    sheet->drawFrameRotated(0, 0, huge, false, false, 0, 1, 1);
    sheet->drawFrameRotatedOpaque(0, -huge, 0, false, false, 0, 1);
    sheet->drawFrameBelowLine(0, big, 0, false, false, 0, 1, 1, -5);
    sheet->drawFrameAboveLine(0, 0, -huge - 1, false, false, 0, 1, 1, huge);
    sheet->drawFrameLeftOfLine(0, huge, 0, false, false, 0, 1, 1, -huge - 1);
    // Frames 1 and -1 do not exist on this one-frame sheet.
    for (int32_t bad : {1, -1})
        sheet->drawFrame(bad, 0, 0, false, false);
    EXPECT_EQ(0, p->drawCount);

    // The edges of the 16-bit range still draw.
    sheet->drawFrame(0, 32767, -32768, false, false);
    ASSERT_EQ(1, p->drawCount);
    EXPECT_EQ(32767, p->last().dest[0]);
    EXPECT_EQ(-32768, p->last().dest[1]);
}

TEST_F(SpriteSheetDrawTest, LineCutsDrawTheRightPart)
{
    // (line, expected source rectangle or none, expected destination y) for a frame at y = 100.
    struct Case {
        const char* what;
        int line;
        bool drawn;
        R source;
        int destY;
    } below[] = {
        {"line above", 90, true, {64, 128, 128, 192}, 100},
        {"line at y", 100, true, {64, 128, 128, 192}, 100},
        {"line 16 down", 116, true, {64, 144, 128, 192}, 116},
        {"line at the bottom", 164, true, {64, 192, 128, 192}, 164},
        {"line below", 165, false, {}, 0},
    }, above[] = {
        {"line below", 200, true, {64, 128, 128, 192}, 100},
        {"line at the bottom", 164, true, {64, 128, 128, 192}, 100},
        {"line 16 up from the bottom", 148, true, {64, 128, 128, 176}, 100},
        {"line at y", 100, true, {64, 128, 128, 128}, 100},
        {"line above", 99, false, {}, 0},
    };
    for (const Case& c : below) {
        p->drawCount = 0;
        sheet->drawFrameBelowLine(0, 50, 100, true, false, 10, 2, 0.5, c.line);
        ASSERT_EQ(c.drawn ? 1 : 0, p->drawCount) << c.what;
        if (!c.drawn)
            continue;
        const FB_RecordedDraw& d = p->last();
        EXPECT_EQ(FB_OP_BLIT_ALPHA_RECT_FX, d.op);
        EXPECT_EQ(c.source, (R{(int)d.source[0], (int)d.source[1], (int)d.source[2], (int)d.source[3]})) << c.what;
        EXPECT_EQ(50, d.dest[0]);
        EXPECT_EQ(c.destY, d.dest[1]) << c.what;
        EXPECT_TRUE(d.flipX);
        EXPECT_EQ(10, d.angle);
        EXPECT_EQ(2, d.zoom);
        EXPECT_EQ(0.5, d.alpha);
    }
    for (const Case& c : above) {
        p->drawCount = 0;
        sheet->drawFrameAboveLine(0, 50, 100, false, true, 0, 1, 1, c.line);
        ASSERT_EQ(c.drawn ? 1 : 0, p->drawCount) << c.what;
        if (c.drawn) {
            const FB_RecordedDraw& d = p->last();
            EXPECT_EQ(c.source, (R{(int)d.source[0], (int)d.source[1], (int)d.source[2], (int)d.source[3]}))
                << c.what;
            EXPECT_EQ(100, d.dest[1]);
            EXPECT_TRUE(d.flipY);
        }
    }
    // Left of a vertical line, for a frame at x = 50 (64 wide).
    struct Left {
        int line;
        int drawnRight; // -1: nothing drawn
    } left[] = {{200, 128}, {114, 128}, {100, 114}, {50, 64}, {49, -1}};
    for (const Left& c : left) {
        p->drawCount = 0;
        sheet->drawFrameLeftOfLine(0, 50, 100, false, false, 0, 1, 1, c.line);
        ASSERT_EQ(c.drawnRight < 0 ? 0 : 1, p->drawCount) << c.line;
        if (c.drawnRight >= 0) {
            EXPECT_EQ(c.drawnRight, p->last().source[2]) << c.line;
            EXPECT_EQ(50, p->last().dest[0]);
        }
    }
}

// For a turned tile the strip becomes a quad whose source corners are ordered to match the turn
// and flip. Each case drops d = 16 source pixels from one edge; for example, at 90 without flip x
// runs from L to R - d. At 270, -45 and 225.5 without flip the same cut results.
TEST_F(SpriteSheetDrawTest, TurnedTilesBelowALineFillTheirBoxFromTheLineDown)
{
    // Frame (L 64, T 128, R 128, B 192) at (50, 100), line 16 rows down: d = 16. The corners
    // are top-left, top-right, bottom-right, bottom-left of the box (50, 116)-(114, 164).
    const float L = 64, T = 128, R = 128, B = 192, d = 16;
    struct Case {
        double angle;
        bool flipX;
        float source[8];
    } cases[] = {
        {90, false, {R - d, T, R - d, B, L, B, L, T}},
        {135, true, {L + d, T, L + d, B, R, B, R, T}},
        {180, false, {R, B - d, L, B - d, L, T, R, T}},
        {225, true, {L, B - d, R, B - d, R, T, L, T}},
        {270, false, {L + d, B, L + d, T, R, T, R, B}},
        {-90, true, {R - d, B, R - d, T, L, T, L, B}},
        {-45, false, {L + d, B, L + d, T, R, T, R, B}},
        {225.5, false, {L + d, B, L + d, T, R, T, R, B}},
    };
    for (const Case& c : cases) {
        p->drawCount = 0;
        sheet->drawFrameBelowLine(0, 50, 100, c.flipX, true, c.angle, 3, 0.1, 116);
        ASSERT_EQ(1, p->drawCount) << c.angle;
        const FB_RecordedDraw& q = p->last();
        EXPECT_EQ(FB_OP_QUAD, q.op);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(c.source[i], q.source[i]) << c.angle << " corner value " << i;
        // The destination is always the strip's on-screen box, 64 wide and 164 - 116 = 48 tall,
        // even with zoom 3.
        const float box[8] = {50, 116, 114, 116, 114, 164, 50, 164};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(box[i], q.dest[i]) << c.angle << " box value " << i;
    }
    // Just inside the unturned range the strip is an ordinary blit.
    p->drawCount = 0;
    // At 45 degrees the tile is not yet turned, so the strip is drawn as an ordinary rotated blit.
    sheet->drawFrameBelowLine(0, 50, 100, false, false, 45, 1, 1, 116);
    EXPECT_EQ(FB_OP_BLIT_ALPHA_RECT_FX, p->last().op);
}

// No fixture here, so no window exists and the sheet has no picture.
TEST(SpriteSheetNoPicture, ASheetWithoutAPictureIsSafe)
{
    // Before the window exists the factory makes no picture.
    FB_SpriteSheet sheet("anything.png", true, true);
    EXPECT_EQ(nullptr, sheet.getPicture());
    // With no picture size the grid cut adds nothing, yet addWholeFrame still adds one frame.
    // Draws and setColour must then do nothing without crashing.
    sheet.addFrameGrid(16, 16, -1);
    sheet.addWholeFrame();
    EXPECT_EQ(1, sheet.getFrameCount());
    sheet.drawFrame(0, 0, 0, false, false);
    sheet.drawFrameBelowLine(0, 0, 0, false, false, 90, 1, 1, 10);
    sheet.setColour(1, 1, 1, 1);
}

} // namespace
