// Layer drawing through recording pictures: which cells reach the screen and where, the cut at
// the water line, nothing allocated per draw; the layer's part of the level file; and the
// editor overlays.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "FB_BinaryFile.h"
#include "FB_ByteGrid.h"
#include "FB_GameScreen.h"
#include "FB_MapFixture.h"
#include "FB_TileGrid.h"
#include "FB_TileLayer.h"
#include "FB_TileTable.h"
#include "TestFolder.h"
#include "game/framework/base/FB_TestFiles.h"

namespace {

const int16_t SAND = 3;   // opaque, unrotated: island sand frame 8, at (0, 64) of its sheet

class LayerDrawTest : public FB_MapFixture {
protected:
    static FB_RecordingPicture* sand() { return sheetPicture(FB_SHEET_ISLANDSAND); }
};

TEST_F(LayerDrawTest, FixedLayerDrawsFourteenColumnsWhateverTheWidth)
{
    for (double width : {800.0, 10000.0, 65536.0}) {
        ASSERT_TRUE(FB_World::setLevelSize(width, 5000));
        FB_TileLayer* back = FB_World::getBackAirLayer();
        ASSERT_EQ(14, back->getColumns()) << width;
        for (int32_t c = 0; c < back->getColumns(); ++c)
            back->setTile(c, 30, SAND);
        clearDraws();
        // Parallax 0 across: the camera's x never moves it; rows follow the world (30 x 64 = 1920).
        back->draw(width - 800, 1920);
        ASSERT_EQ(14, sand()->drawCount) << width;
        for (int32_t i = 0; i < 14; ++i) {
            EXPECT_EQ(FB_OP_BLIT_RECT, sand()->draws[i].op);
            EXPECT_EQ(64 * i, sand()->draws[i].dest[0]) << width;
            EXPECT_EQ(0, sand()->draws[i].dest[1]) << width;
        }
        back->setTile(0, 30, 0);
    }
}

struct ScrollCase {
    double parallax, camX, camY;
    int32_t column, row;   // the one filled cell
    int32_t x, y;          // where it lands, or no draw when x is INT32_MIN
};

TEST_F(LayerDrawTest, CellsLandWhereTheParallaxScrollPutsThem)
{
    const ScrollCase cases[] = {
        {1, 0, 0, 0, 0, 0, 0},
        {1, 10, 20, 1, 1, 54, 44},
        {1, -100, -100, 0, 0, 100, 100},          // a camera before the level
        {0.5, 1000, 600, 7, 5, -52, 20},          // scroll 500, 300: first column 7 at -52
        {0.5, 1000, 600, 20, 14, 780, 596},       // the last visible column and row
        {0.5, 1000, 600, 21, 5, INT32_MIN, 0},    // one column beyond
        {0.5, 1000, 600, 6, 5, INT32_MIN, 0},     // one column before
        {1, 1e12, 1e12, 0, 0, INT32_MIN, 0},      // far off: nothing, no overflow
        {1, -1e12, 0, 0, 0, INT32_MIN, 0},
        {1, std::nan(""), 0, 0, 0, 0, 0},         // no position at all reads as 0
    };
    for (const ScrollCase& c : cases) {
        FB_TileLayer layer(10000, 5000, -1, -1, c.parallax, c.parallax);
        layer.setTile(c.column, c.row, SAND);
        clearDraws();
        layer.draw(c.camX, c.camY);
        if (c.x == INT32_MIN) {
            EXPECT_EQ(0, sand()->drawCount) << c.camX << " cell " << c.column;
            continue;
        }
        ASSERT_EQ(1, sand()->drawCount) << c.camX << " cell " << c.column;
        EXPECT_EQ(c.x, sand()->draws[0].dest[0]) << c.camX << " cell " << c.column;
        EXPECT_EQ(c.y, sand()->draws[0].dest[1]) << c.camX << " cell " << c.column;
    }
}

TEST_F(LayerDrawTest, BackWaterIsCutAtTheWaterLine)
{
    // Camera at world y 1400, clip level 1500: the line is screen row 100. Layer 0 is fixed
    // to the screen, so its rows sit at 0, 64, 128 ...
    FB_TileLayer* water = FB_World::getBackWaterLayer();
    for (int32_t r = 0; r < water->getRows(); ++r)
        water->setTile(3, r, SAND);
    clearDraws();
    water->draw(500, 1400);
    ASSERT_EQ(10, sand()->drawCount);   // row 0 lies wholly above the line
    const FB_RecordedDraw& cut = sand()->draws[0];
    EXPECT_EQ(FB_OP_BLIT_ALPHA_RECT_FX, cut.op);   // the crossing row: only its part below, blended
    EXPECT_EQ(192, cut.dest[0]);
    EXPECT_EQ(100, cut.dest[1]);
    EXPECT_EQ(64 + 36, cut.source[1]);             // 36 of the frame's 64 rows lie above
    EXPECT_EQ(128, cut.source[3]);
    for (int32_t i = 1; i < 10; ++i) {
        EXPECT_EQ(FB_OP_BLIT_RECT, sand()->draws[i].op);
        EXPECT_EQ(64 + 64 * i, sand()->draws[i].dest[1]);
    }
    // With the camera 200 px lower the line leaves the screen above: every row whole.
    clearDraws();
    water->draw(500, 1600);
    EXPECT_EQ(11, sand()->drawCount);
    EXPECT_EQ(FB_OP_BLIT_RECT, sand()->draws[0].op);
}

TEST_F(LayerDrawTest, AboveLineKeepsOnlyWhatLiesAbove)
{
    FB_TileLayer layer(10000, 5000, 1500, -1, 1, 1);
    for (int32_t r = 0; r < layer.getRows(); ++r)
        layer.setTile(0, r, SAND);
    clearDraws();
    // Scroll 1400: rows 21, 22, 23 at -56, 8, 72; the line at screen row 100 crosses row 23.
    layer.draw(0, 1400);
    ASSERT_EQ(3, sand()->drawCount);
    EXPECT_EQ(-56, sand()->draws[0].dest[1]);
    EXPECT_EQ(FB_OP_BLIT_RECT, sand()->draws[0].op);
    EXPECT_EQ(8, sand()->draws[1].dest[1]);
    EXPECT_EQ(FB_OP_BLIT_ALPHA_RECT_FX, sand()->draws[2].op);
    EXPECT_EQ(72, sand()->draws[2].dest[1]);
    EXPECT_EQ(64 + 28, sand()->draws[2].source[3]);
}

TEST_F(LayerDrawTest, DrawingTheEightLayersAllocatesNothing)
{
    for (int32_t i = 0; i < FB_LAYER_COUNT; ++i) {
        FB_TileLayer* layer = FB_World::getLayer(i);
        for (int32_t r = 0; r < layer->getRows(); ++r)
            for (int32_t c = 0; c < layer->getColumns(); ++c)
                layer->setTile(c, r, static_cast<int16_t>(1 + (c + r + i) % 300));
    }
    FB_World::drawBackLayers(3000, 1400);   // warm up
    clearDraws();
    startCountingAllocations();
    for (int frame = 0; frame < 3; ++frame) {
        FB_World::updateTileAnimations();
        FB_World::drawBackLayers(3000, 1400);
        FB_World::drawMidLayers(3000, 1400);
        FB_World::drawFrontLayers1And2(3000, 1400);
        FB_World::drawFrontLayers3And4(3000, 1400);
    }
    EXPECT_EQ(0, stopCountingAllocations());
}

TEST_F(LayerDrawTest, LayerFileRoundTripAndDamagedPartsChangeNothing)
{
    TestFolder folder;
    const std::string path = folder.file("layer");
    FB_TileLayer* back = FB_World::getBackAirLayer();
    back->setTile(0, 0, 215);
    back->setTile(1, 0, 214);
    back->setTile(2, 0, 215);
    back->setTile(5, 3, 81);
    ASSERT_TRUE(FB_BinaryFile::openWrite(path.c_str()));
    back->save();
    ASSERT_TRUE(FB_BinaryFile::closeWrite());

    // Read as the back layers are: widened to 18 columns and continued after the last tile.
    FB_TileLayer copy(10000, 5000, 7, 7, 0, 1);
    ASSERT_TRUE(FB_BinaryFile::openRead(path.c_str()));
    ASSERT_TRUE(copy.load(18));
    FB_BinaryFile::closeRead();
    EXPECT_EQ(18, copy.getColumns());
    EXPECT_EQ(78, copy.getRows());
    EXPECT_EQ(-1, copy.getAboveLine());
    EXPECT_EQ(-1, copy.getBelowLine());
    const int16_t row0[18] = {215, 214, 215, 214, 215, 214, 215, 214, 215, 214, 215, 214, 215, 214, 215, 214, 215, 214};
    for (int32_t c = 0; c < 18; ++c)
        EXPECT_EQ(row0[c], copy.getTile(c, 0)) << c;
    EXPECT_EQ(81, copy.getTile(17, 3));
    EXPECT_EQ(0, copy.getTile(0, 1));

    // Saved and loaded again any number of times, every cell stays.
    const std::vector<int16_t> first = copy.getGrid()->cells;
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_TRUE(FB_BinaryFile::openWrite(path.c_str()));
        copy.save();
        ASSERT_TRUE(FB_BinaryFile::closeWrite());
        ASSERT_TRUE(FB_BinaryFile::openRead(path.c_str()));
        ASSERT_TRUE(copy.load(18));
        FB_BinaryFile::closeRead();
        EXPECT_EQ(first, copy.getGrid()->cells) << cycle;
    }

    // A line that is no number, or a file cut short, leaves the layer as it was.
    const std::vector<uint8_t> whole = fbtest::readFile(path);
    std::vector<uint8_t> nanLine = whole;
    const double nan = std::nan("");
    std::memcpy(&nanLine[nanLine.size() - 8], &nan, 8);
    for (const std::vector<uint8_t>& bad :
         {nanLine, std::vector<uint8_t>(whole.begin(), whole.end() - 1), std::vector<uint8_t>(whole.begin(), whole.begin() + 6)}) {
        ASSERT_TRUE(fbtest::writeFile(path, bad));
        FB_TileGrid* before = copy.getGrid();
        ASSERT_TRUE(FB_BinaryFile::openRead(path.c_str()));
        EXPECT_FALSE(copy.load(18));
        FB_BinaryFile::closeRead();
        EXPECT_EQ(before, copy.getGrid());
        EXPECT_EQ(first, copy.getGrid()->cells);
        EXPECT_EQ(-1, copy.getBelowLine());
    }
}

class OverlayTest : public FB_MapFixture {
protected:
    void SetUp() override
    {
        FB_MapFixture::SetUp();
        setPrimitiveGraphic(&m_fills);
    }
    void TearDown() override
    {
        setPrimitiveGraphic(nullptr);
        FB_MapFixture::TearDown();
    }
    FB_FillRecorder m_fills;
};

TEST_F(OverlayTest, SubstanceOverlayColoursEachVisibleCell)
{
    FB_ByteGrid* substance = FB_World::getSubstanceGrid();
    substance->set(2, 1, FB_SUBSTANCE_AIR);
    substance->set(3, 1, FB_SUBSTANCE_TRANSITION);
    substance->set(4, 1, 9);   // unknown: nothing
    // Camera (100.7, 50.2): first column 1, first row 0, cells at c x 64 - 100, r x 64 - 50.
    FB_World::drawSubstanceOverlay(100.7, 50.2);
    // 14 x 11 cells minus the unknown one, plus the transition cell's second half.
    ASSERT_EQ(size_t(14 * 11 - 1 + 1), m_fills.fills.size());
    const FB_FillRecorder::Fill& first = m_fills.fills[0];   // cell (1, 0): water
    EXPECT_EQ(-36, first.x1);
    EXPECT_EQ(-50, first.y1);
    EXPECT_EQ(28, first.x2);
    EXPECT_EQ(14, first.y2);
    EXPECT_EQ(0, first.r);
    EXPECT_EQ(1, first.b);
    EXPECT_EQ(0.5f, first.a);
    // Row 1: cells 1, 2 (air), 3 (transition: white top, blue bottom).
    const FB_FillRecorder::Fill& air = m_fills.fills[14 + 1];
    EXPECT_EQ(2 * 64 - 100, air.x1);
    EXPECT_EQ(1, air.r);
    EXPECT_EQ(1, air.g);
    const FB_FillRecorder::Fill& top = m_fills.fills[14 + 2];
    const FB_FillRecorder::Fill& bottom = m_fills.fills[14 + 3];
    EXPECT_EQ(64 - 50, top.y1);
    EXPECT_EQ(64 - 50 + 32, top.y2);
    EXPECT_EQ(1, top.r);
    EXPECT_EQ(64 - 50 + 32, bottom.y1);
    EXPECT_EQ(64 - 50 + 64, bottom.y2);
    EXPECT_EQ(0, bottom.r);

    // At the level's far corner only the cells that exist are drawn.
    m_fills.fills.clear();
    FB_World::drawSubstanceOverlay(9900, 4900);
    EXPECT_EQ(size_t(2 * 2), m_fills.fills.size());
}

TEST_F(OverlayTest, CollisionOverlayFillsEachShapesBoxes)
{
    FB_ByteGrid* shapes = FB_World::getCollisionGrid();
    shapes->set(1, 1, FB_SHAPE_FULL);
    shapes->set(2, 1, FB_SHAPE_NO_TOP_LEFT);
    shapes->set(3, 1, 77);   // beyond the table: nothing
    FB_World::drawCollisionOverlay(0, 0);
    ASSERT_EQ(3u, m_fills.fills.size());
    EXPECT_EQ(64, m_fills.fills[0].x1);
    EXPECT_EQ(128, m_fills.fills[0].x2);
    EXPECT_EQ(0.5f, m_fills.fills[0].a);
    EXPECT_EQ(128 + 32, m_fills.fills[1].x1);
    EXPECT_EQ(64, m_fills.fills[1].y1);
    EXPECT_EQ(128, m_fills.fills[2].x1);
    EXPECT_EQ(96, m_fills.fills[2].y1);
}

} // namespace
