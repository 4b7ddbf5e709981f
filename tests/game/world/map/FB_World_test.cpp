// The world map's queries, sizes and lines on the default empty level (built without the
// sprite bank: the queries never draw).
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "FB_Box.h"
#include "FB_ByteGrid.h"
#include "FB_CollisionShape.h"
#include "FB_TileLayer.h"
#include "FB_TileTable.h"
#include "FB_World.h"
#include "ZLog.h"

namespace {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { FB_World::init(); }
    void TearDown() override
    {
        FB_World::setCheatQuery(nullptr);
        FB_World::shutdown();
    }
    static void setSubstance(int32_t c, int32_t r, uint8_t v) { FB_World::getSubstanceGrid()->set(c, r, v); }
    static void setShape(int32_t c, int32_t r, uint8_t v) { FB_World::getCollisionGrid()->set(c, r, v); }
};

TEST_F(WorldTest, DefaultLevel)
{
    EXPECT_EQ(10000, FB_World::getLevelWidth());
    EXPECT_EQ(5000, FB_World::getLevelHeight());
    EXPECT_EQ(1500, FB_World::getClipLevel());
    EXPECT_EQ(0, FB_World::getBoundLeft());
    EXPECT_EQ(10000, FB_World::getBoundRight());
    EXPECT_EQ(0, FB_World::getBoundTop());
    EXPECT_EQ(5000, FB_World::getBoundBottom());
    EXPECT_EQ(0.01, FB_World::getWaterDrag());
    EXPECT_EQ(0.001, FB_World::getAirDrag());
    EXPECT_EQ(800, FB_World::getGravity());
    const int32_t cells[FB_LAYER_COUNT][2] = {{14, 11}, {14, 78}, {78, 39}, {78, 78},
                                              {156, 78}, {156, 78}, {156, 78}, {156, 78}};
    const char* const names[FB_LAYER_COUNT] = {"Back Water", "Back Air", "Mid Water", "Mid Air",
                                               "Front 1",    "Front 2",  "Front 3",   "Front 4"};
    for (int32_t i = 0; i < FB_LAYER_COUNT; ++i) {
        FB_TileLayer* layer = FB_World::getLayer(i);
        ASSERT_NE(nullptr, layer);
        EXPECT_EQ(cells[i][0], layer->getColumns()) << i;
        EXPECT_EQ(cells[i][1], layer->getRows()) << i;
        EXPECT_STREQ(names[i], FB_World::getLayerName(i));
        EXPECT_EQ(i == 0 || i == 2 ? 1500 : -1, layer->getBelowLine()) << i;
        EXPECT_EQ(-1, layer->getAboveLine()) << i;
    }
    EXPECT_EQ(FB_World::getBackWaterLayer(), FB_World::getLayer(0));
    EXPECT_EQ(FB_World::getFront4Layer(), FB_World::getLayer(7));
    EXPECT_EQ(nullptr, FB_World::getLayer(8));
    EXPECT_EQ(156, FB_World::getCollisionGrid()->columns);
    EXPECT_EQ(78, FB_World::getSubstanceGrid()->rows);
    EXPECT_FALSE(FB_World::isMapLoaded());
}

struct PointCase {
    double x, y;
    int32_t substance;
};

TEST_F(WorldTest, SubstanceAtPoints)
{
    // Cell (2, 3) is a transition cell (world y 192-255), cell (4, 3) air, the rest water; the
    // last column and row are water too, but points there lie outside the interior.
    setSubstance(2, 3, FB_SUBSTANCE_TRANSITION);
    setSubstance(4, 3, FB_SUBSTANCE_AIR);
    setSubstance(155, 77, FB_SUBSTANCE_WATER);
    setSubstance(6, 6, 7);   // only a damaged file holds this
    const PointCase cases[] = {
        {10, 10, FB_SUBSTANCE_WATER},
        {0, 0, FB_SUBSTANCE_WATER},           // the interior includes its edges
        {9936, 4936, FB_SUBSTANCE_WATER},
        {-0.5, 100, FB_SUBSTANCE_AIR},        // outside is air, even over a water cell
        {100, -1, FB_SUBSTANCE_AIR},
        {9936.5, 100, FB_SUBSTANCE_AIR},      // the last 64 pixels count as outside
        {100, 4937, FB_SUBSTANCE_AIR},
        {150, 192 + 31, FB_SUBSTANCE_AIR},    // transition: air 31 px below its top
        {150, 192 + 31.9, FB_SUBSTANCE_AIR},
        {150, 192 + 32, FB_SUBSTANCE_WATER},  // and water from 32 on
        {150, 255.9, FB_SUBSTANCE_WATER},
        {300, 200, FB_SUBSTANCE_AIR},
        {400, 400, 7},                        // an unknown value is answered as it stands
        {std::nan(""), 10, FB_SUBSTANCE_AIR},
        {1e300, 1e300, FB_SUBSTANCE_AIR},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(c.substance, FB_World::getSubstanceAt(c.x, c.y)) << c.x << ", " << c.y;
    EXPECT_TRUE(FB_World::isInsideLevel(9936, 4936));
    EXPECT_FALSE(FB_World::isInsideLevel(9937, 0));
}

struct SurfaceCase {
    double x, y;
    double sy;   // the answer's y; x always stays
};

TEST_F(WorldTest, FindSurfaceProbesAtMostThreeCells)
{
    // Column 1: air above a transition cell in row 5 (world y 320-383) over water; column 3:
    // all air.
    for (int32_t r = 0; r < 5; ++r)
        setSubstance(1, r, FB_SUBSTANCE_AIR);
    setSubstance(1, 5, FB_SUBSTANCE_TRANSITION);
    for (int32_t r = 0; r < 78; ++r)
        setSubstance(3, r, FB_SUBSTANCE_AIR);
    const SurfaceCase cases[] = {
        {100, 5 * 64 + 10, 352},      // in the transition cell: its middle
        {100, 7 * 64 + 10, 352},      // two cells below: found on the third probe
        {100, 8 * 64 + 10, 8 * 64 + 10},   // three below: gives up, the point itself
        {100, 3 * 64 + 10, 352},      // air above: probes downward
        {100, 2 * 64 + 10, 2 * 64 + 10},   // three air cells: gives up before the surface
        {200, 100, 100},              // all air
        {-64, 400, 400},              // trunc(x) < -63
        {-63, 400, 400},              // column 0 is water all the way: no surface
        {20000, 400, 400},            // beyond the last column
        {100, 20000, 20000},          // beyond the last row
        {100, -70, -70},              // row -1
    };
    for (const SurfaceCase& c : cases) {
        double sx = 0, sy = 0;
        FB_World::findSurface(c.x, c.y, sx, sy);
        EXPECT_EQ(c.x, sx) << c.x << ", " << c.y;
        EXPECT_EQ(c.sy, sy) << c.x << ", " << c.y;
    }
}

struct CellCase {
    double x, y;
    int32_t column, row;
};

TEST_F(WorldTest, GetCellAtAlwaysGivesAValidCell)
{
    const CellCase cases[] = {
        {-10, -10, 0, 0},   {-100, -100, 0, 0}, {-63.9, -64, 0, 0}, {0, 0, 0, 0},
        {63.9, 64, 0, 1},   {130, 200, 2, 3},   {99999, 5, 155, 0}, {9999, 4999, 155, 77},
        {5, 1e12, 0, 77},   {-1e12, 5, 0, 0},   {std::nan(""), 70, 0, 1},
    };
    for (const CellCase& c : cases) {
        int32_t column = -5, row = -5;
        FB_World::getCellAt(c.x, c.y, column, row);
        EXPECT_EQ(c.column, column) << c.x << ", " << c.y;
        EXPECT_EQ(c.row, row) << c.x << ", " << c.y;
    }
}

TEST_F(WorldTest, SolidityTestsTheCellShapeWithStrictEdges)
{
    setShape(2, 1, FB_SHAPE_FULL);
    setShape(3, 1, FB_SHAPE_NO_TOP_LEFT);
    setShape(0, 0, FB_SHAPE_BOTTOM_HALF);
    setShape(5, 5, 200);   // beyond the table: no collision
    struct Case {
        double x, y;
        bool solid;
    } const cases[] = {
        {130, 70, true},    {128, 70, false},  // the cell's left edge
        {192 + 40, 64 + 10, true}, {192 + 10, 64 + 10, false}, {192 + 32, 64 + 16, false},
        {10, 40, true},     {10, 20, false},
        // Outside the grid the nearest edge cell is tested with the point as it is, so a point
        // left of the level is not inside cell (0, 0)'s box.
        {-10, 40, false},
        {5 * 64 + 32, 5 * 64 + 32, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.solid, FB_World::isSolidAt(c.x, c.y)) << c.x << ", " << c.y;
    EXPECT_FALSE(FB_World::isCellEmpty(2, 1));
    EXPECT_TRUE(FB_World::isCellEmpty(4, 1));
    // Nothing can go outside the grid: the path search takes such a cell as blocked.
    EXPECT_FALSE(FB_World::isCellEmpty(-1, 0));
    EXPECT_FALSE(FB_World::isCellEmpty(156, 0));
    EXPECT_EQ(FB_World::getShape(FB_SHAPE_FULL), FB_World::getShapeAtCell(2, 1));
    EXPECT_EQ(FB_World::getShape(0), FB_World::getShapeAtCell(5, 5));
    EXPECT_EQ(FB_World::getShape(0), FB_World::getShapeAtCell(1000, 0));
}

TEST_F(WorldTest, ResizingKeepsTheOverlapAndAddsEmptyWater)
{
    setShape(155, 77, FB_SHAPE_FULL);
    setShape(10, 10, FB_SHAPE_TOP_LEFT);
    setSubstance(155, 77, FB_SUBSTANCE_AIR);
    setSubstance(10, 10, FB_SUBSTANCE_TRANSITION);
    FB_World::getFront1Layer()->setTile(155, 77, 81);
    FB_World::getFront1Layer()->setTile(10, 10, 3);

    ASSERT_TRUE(FB_World::setLevelSize(10048, 5100));
    FB_ByteGrid* shapes = FB_World::getCollisionGrid();
    FB_ByteGrid* substance = FB_World::getSubstanceGrid();
    ASSERT_EQ(157, shapes->columns);
    ASSERT_EQ(80, shapes->rows);   // 79.69 rounds to 80
    EXPECT_EQ(FB_SHAPE_FULL, shapes->get(155, 77));
    EXPECT_EQ(FB_SUBSTANCE_AIR, substance->get(155, 77));
    EXPECT_EQ(FB_SUBSTANCE_TRANSITION, substance->get(10, 10));
    EXPECT_EQ(81, FB_World::getFront1Layer()->getTile(155, 77));
    for (int32_t c = 0; c < 157; ++c) {
        EXPECT_EQ(0, shapes->get(c, 79));
        EXPECT_EQ(FB_SUBSTANCE_WATER, substance->get(c, 79));
    }
    EXPECT_EQ(0, shapes->get(156, 0));
    EXPECT_EQ(10048, FB_World::getLevelWidth());

    ASSERT_TRUE(FB_World::setLevelSize(800, 600));
    EXPECT_EQ(14, FB_World::getCollisionGrid()->columns);   // 12.5 rounds to 13: below 14
    EXPECT_EQ(11, FB_World::getCollisionGrid()->rows);
    EXPECT_EQ(FB_SHAPE_TOP_LEFT, FB_World::getCollisionGrid()->get(10, 10));
    EXPECT_EQ(3, FB_World::getFront1Layer()->getTile(10, 10));
    EXPECT_EQ(14, FB_World::getBackWaterLayer()->getColumns());
    EXPECT_EQ(14, FB_World::getMidAirLayer()->getColumns());   // 6.25 rounds to 6: below 14
}

TEST_F(WorldTest, SizesOutsideTheCapsAreRefused)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double bad[][2] = {{799, 600},  {800, 599},     {65537, 600}, {800, 65537},
                             {std::nan(""), 600}, {800, inf}, {-inf, 600}, {-800, -600}};
    for (const auto& size : bad) {
        ZLog::reset();
        EXPECT_FALSE(FB_World::setLevelSize(size[0], size[1])) << size[0] << " x " << size[1];
        EXPECT_EQ(10000, FB_World::getLevelWidth());
        EXPECT_EQ(156, FB_World::getCollisionGrid()->columns);
    }
    EXPECT_TRUE(FB_World::setLevelSize(65536, 65536));
    EXPECT_EQ(1024, FB_World::getCollisionGrid()->columns);
    EXPECT_EQ(1024, FB_World::getFront4Layer()->getRows());
}

TEST_F(WorldTest, ClipLevelMovesOnlyTheLinesThatAreSet)
{
    FB_World::getFront2Layer()->setClipLine(900);   // no line: stays without one
    ASSERT_TRUE(FB_World::setClipLevel(2000));
    EXPECT_EQ(2000, FB_World::getClipLevel());
    for (int32_t i = 0; i < FB_LAYER_COUNT; ++i) {
        EXPECT_EQ(i == 0 || i == 2 ? 2000 : -1, FB_World::getLayer(i)->getBelowLine()) << i;
        EXPECT_EQ(-1, FB_World::getLayer(i)->getAboveLine()) << i;
    }
    // A negative water line would read as "no line" and lose the cut for good.
    EXPECT_FALSE(FB_World::setClipLevel(-1));
    EXPECT_FALSE(FB_World::setClipLevel(70000));
    EXPECT_EQ(2000, FB_World::getClipLevel());
    EXPECT_EQ(2000, FB_World::getBackWaterLayer()->getBelowLine());
    // The level file's clip level is kept with its fraction and leaves the layers' own lines.
    ASSERT_TRUE(FB_World::setStoredClipLevel(1234.75));
    EXPECT_EQ(1234.75, FB_World::getExactClipLevel());
    EXPECT_EQ(1234, FB_World::getClipLevel());
    EXPECT_EQ(2000, FB_World::getBackWaterLayer()->getBelowLine());
    for (double bad : {-1.0, 65536.5, std::nan(""), HUGE_VAL})
        EXPECT_FALSE(FB_World::setStoredClipLevel(bad)) << bad;
    EXPECT_EQ(1234.75, FB_World::getExactClipLevel());
}

TEST_F(WorldTest, GravityFollowsTheCheats)
{
    static bool low = false, high = false;
    FB_World::setCheatQuery([](int32_t cheat) { return (cheat == 5 && low) || (cheat == 6 && high); });
    const struct {
        bool low, high;
        double gravity;
    } cases[] = {{false, false, 800}, {true, false, 400}, {false, true, 1600}, {true, true, 400}};
    for (const auto& c : cases) {
        low = c.low;
        high = c.high;
        EXPECT_EQ(c.gravity, FB_World::getGravity()) << c.low << c.high;
    }
}

TEST_F(WorldTest, BoundsAndMapLoadedFlag)
{
    FB_World::setBoundLeft(-5);
    FB_World::setBoundRight(700);
    FB_World::setBoundTop(3);
    FB_World::setBoundBottom(900);
    EXPECT_EQ(-5, FB_World::getBoundLeft());
    EXPECT_EQ(700, FB_World::getBoundRight());
    EXPECT_EQ(3, FB_World::getBoundTop());
    EXPECT_EQ(900, FB_World::getBoundBottom());
    FB_World::setMapLoaded();
    EXPECT_TRUE(FB_World::isMapLoaded());
}

struct CountCase {
    double side, parallax;
    int32_t columns, rows;
};

TEST(TileLayerSize, CellCountsRoundAndNeverFallBelowOneScreen)
{
    const CountCase cases[] = {
        {10000, 1, 156, 156}, {10048, 1, 157, 157}, {10000, 0, 14, 11}, {65536, 0, 14, 11},
        {800, 0.5, 14, 11},   {10000, 0.5, 78, 78}, {5000, 0.5, 39, 39}, {832, 1, 14, 13},
        {704, 1, 14, 11},     {768, 1, 14, 12},
        // Sizes beyond the caps (the world refuses them) still ask for no more than the caps.
        {1e12, 1, 1024, 1024}, {std::nan(""), 1, 14, 11}, {-5000, 1, 14, 11},
    };
    for (const CountCase& c : cases) {
        EXPECT_EQ(c.columns, FB_TileLayer::columnsFor(c.side, c.parallax)) << c.side << " at " << c.parallax;
        EXPECT_EQ(c.rows, FB_TileLayer::rowsFor(c.side, c.parallax)) << c.side << " at " << c.parallax;
    }
}

} // namespace
