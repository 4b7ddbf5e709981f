// Path search: the waypoints of small known grids, a serpentine longer than 16-bit costs
// allow, a blocked goal, a grid larger than the world, the edge cases (no grid, one cell, empty
// waypoints), and the heap-based search against the plain list search on random grids.
#include <cstdlib>

#include <gtest/gtest.h>

#include "FB_ByteGrid.h"
#include "FB_Modules.h"
#include "FB_PathFinder.h"
#include "FB_Waypoints.h"
#include "FB_World.h"
#include "PlainPathSearch.h"

namespace {

class PathFinderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::srand(99);
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::WORLD;
        ASSERT_TRUE(FB_Modules::start(setup));
    }
    void TearDown() override
    {
        FB_PathFinder::destroyGrid();
        FB_Modules::stop();
    }
    static FB_ByteGrid& shapes() { return *FB_World::getCollisionGrid(); }
    static void block(int32_t c, int32_t r) { shapes().set(c, r, 1); }

    // Consecutive waypoints are neighbouring free cells.
    static void expectChain(const FB_Waypoints& w)
    {
        for (size_t i = 0; i < w.size(); ++i) {
            const int32_t c = static_cast<int32_t>(w.getX(i)) / 64, r = static_cast<int32_t>(w.getY(i)) / 64;
            EXPECT_TRUE(FB_World::isCellEmpty(c, r)) << i;
            if (i == 0)
                continue;
            const double dx = w.getX(i) - w.getX(i - 1), dy = w.getY(i) - w.getY(i - 1);
            EXPECT_TRUE(std::abs(dx) <= 64 && std::abs(dy) <= 64 && (dx != 0 || dy != 0)) << i;
        }
    }
};

TEST_F(PathFinderTest, FreeThreeByThreeGoesDiagonally)
{
    ASSERT_TRUE(FB_PathFinder::createGrid(3, 3));
    FB_Waypoints w;
    ASSERT_TRUE(FB_PathFinder::findPath(w, 32, 32, 160, 160));
    ASSERT_EQ(3u, w.size());
    const double expected[3][2] = {{160, 160}, {96, 96}, {32, 32}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i][0], w.getX(i));
        EXPECT_EQ(expected[i][1], w.getY(i));
    }
    // A neighbouring cell: the goal's centre, then the start's.
    ASSERT_TRUE(FB_PathFinder::findPath(w, 32, 32, 100, 10));
    ASSERT_EQ(2u, w.size());
    EXPECT_EQ(96, w.getX(0));
    EXPECT_EQ(32, w.getX(1));
}

TEST_F(PathFinderTest, SerpentineLongerThanSixteenBitCosts)
{
    const int32_t columns = shapes().columns, rows = shapes().rows;
    ASSERT_TRUE(FB_PathFinder::createGrid(columns, rows));
    // Walls on every odd row with the gap at alternating ends: one long corridor.
    for (int32_t r = 1; r < rows; r += 2)
        for (int32_t c = 0; c < columns; ++c)
            if (c != ((r / 2) % 2 == 0 ? columns - 1 : 0))
                block(c, r);
    const int32_t lastRow = (rows - 1) / 2 * 2;
    FB_Waypoints w;
    ASSERT_TRUE(FB_PathFinder::findPath(w, 32, 32, (lastRow / 2 % 2 == 0 ? 0 : columns - 1) * 64 + 32,
                                        lastRow * 64 + 32));
    EXPECT_GT(w.size(), 3300u);
    expectChain(w);
    // The last waypoint is the start, the first the goal.
    EXPECT_EQ(32, w.getX(w.size() - 1));
    EXPECT_EQ(32, w.getY(w.size() - 1));
    EXPECT_EQ(lastRow * 64 + 32, w.getY(0));
}

TEST_F(PathFinderTest, BlockedGoalExploresAllAndAnswersNothing)
{
    ASSERT_TRUE(FB_PathFinder::createGrid(10, 10));
    block(5, 5);
    FB_Waypoints w;
    w.add(1, 1);
    EXPECT_FALSE(FB_PathFinder::findPath(w, 32, 32, 5 * 64 + 10, 5 * 64 + 10));
    EXPECT_TRUE(w.empty());
    EXPECT_EQ(99, FB_PathFinder::getExpandedCount());
}

TEST_F(PathFinderTest, GridLargerThanTheWorld)
{
    const int32_t columns = shapes().columns, rows = shapes().rows;
    ASSERT_TRUE(FB_PathFinder::createGrid(columns + 5, rows + 5));
    FB_Waypoints w;
    // Cells beyond the world's collision grid are blocked: the goal there is never reached.
    EXPECT_FALSE(FB_PathFinder::findPath(w, 32, 32, (columns + 2) * 64.0, (rows + 2) * 64.0));
    EXPECT_FALSE(FB_World::isCellEmpty(columns, 0));
    // Inside the world the search works as usual, along the world's edge included.
    ASSERT_TRUE(FB_PathFinder::findPath(w, 32, 32, (columns - 1) * 64.0 + 32, 32));
    EXPECT_EQ(static_cast<size_t>(columns), w.size());
    expectChain(w);
}

TEST_F(PathFinderTest, EdgeCases)
{
    FB_Waypoints w;
    w.add(5, 5);
    // No grid yet: nothing is searched.
    EXPECT_FALSE(FB_PathFinder::findPath(w, 0, 0, 500, 500));
    EXPECT_TRUE(w.empty());
    // Empty waypoints: the first point reads 0 and reaching it does nothing.
    EXPECT_EQ(0.0, w.getFirstX());
    EXPECT_EQ(0.0, w.getFirstY());
    w.reachedFirst(0, 0);
    EXPECT_TRUE(w.empty());

    EXPECT_FALSE(FB_PathFinder::createGrid(0, 5));
    EXPECT_FALSE(FB_PathFinder::createGrid(5, 1025));
    ASSERT_TRUE(FB_PathFinder::createGrid(8, 8));
    // Start and goal in one cell: that cell's centre.
    ASSERT_TRUE(FB_PathFinder::findPath(w, 70, 70, 120, 100));
    ASSERT_EQ(1u, w.size());
    EXPECT_EQ(96, w.getFirstX());
    EXPECT_EQ(96, w.getFirstY());
    // Points outside the grid clamp to its border cells.
    ASSERT_TRUE(FB_PathFinder::findPath(w, -500, -500, 100000, 20));
    EXPECT_EQ(7 * 64 + 32, w.getFirstX());
    EXPECT_EQ(32, w.getX(w.size() - 1));
    // Reached strictly within 32 px.
    w.clear();
    w.add(100, 100);
    w.add(200, 100);
    w.reachedFirst(132, 100);
    EXPECT_EQ(2u, w.size());
    w.reachedFirst(131.9, 100);
    EXPECT_EQ(1u, w.size());
    EXPECT_EQ(200, w.getFirstX());
}

TEST_F(PathFinderTest, SameWaypointsAsPlainListSearchOnRandomGrids)
{
    for (int trial = 0; trial < 300; ++trial) {
        const int32_t columns = 3 + std::rand() % 12, rows = 3 + std::rand() % 12;
        shapes().fill(0);
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c)
                if (std::rand() % 100 < 30)
                    shapes().set(c, r, static_cast<uint8_t>(1 + std::rand() % 13));
        ASSERT_TRUE(FB_PathFinder::createGrid(columns, rows));
        PlainPathSearch plain(columns, rows);
        const double x1 = std::rand() % (columns * 64), y1 = std::rand() % (rows * 64);
        const double x2 = std::rand() % (columns * 64), y2 = std::rand() % (rows * 64);
        FB_Waypoints a, b;
        const bool foundA = FB_PathFinder::findPath(a, x1, y1, x2, y2);
        const bool foundB = plain.findPath(b, x1, y1, x2, y2);
        ASSERT_EQ(foundB, foundA) << "trial " << trial;
        ASSERT_EQ(b.size(), a.size()) << "trial " << trial;
        for (size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(b.getX(i), a.getX(i)) << "trial " << trial << " point " << i;
            ASSERT_EQ(b.getY(i), a.getY(i)) << "trial " << trial << " point " << i;
        }
    }
}

} // namespace
