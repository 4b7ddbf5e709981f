// The built-in level set as baked: 50 action, 10 stunt and 10 race levels named in play order,
// every file read back by the level reader with what its category needs (one player start
// inside the level, five gold dolphins and an exit in action levels, hoops in races, medal
// values in order), no two files alike, and every gold, exit and race hoop reachable from the
// start through passages two free cells wide. A gold lies at least four cells from the exit,
// which ends the level as soon as the dolphin comes within 150 pixels of it.
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FB_ByteGrid.h"
#include "FB_GameMode.h"
#include "FB_LevelFile.h"
#include "FB_LevelGoal.h"
#include "FB_LevelManager.h"
#include "FB_Medals.h"
#include "FB_Paths.h"
#include "FB_PlacementList.h"
#include "FB_RaceGoals.h"
#include "FB_World.h"
#include "ZMiscTools.h"
#include "game/framework/base/FB_TestFiles.h"

namespace {

const int32_t CELL = 64;

// Cells reachable from a start cell by a 2 x 2 block of free cells, stepping one cell at a time.
std::set<std::pair<int32_t, int32_t>> reachableWide(int32_t startColumn, int32_t startRow)
{
    const FB_ByteGrid* grid = FB_World::getCollisionGrid();
    auto free = [&](int32_t c, int32_t r) {
        return c >= 0 && r >= 0 && c < grid->columns && r < grid->rows && grid->get(c, r) == 0;
    };
    auto block = [&](int32_t c, int32_t r) { return free(c, r) && free(c + 1, r) && free(c, r + 1) && free(c + 1, r + 1); };
    std::set<std::pair<int32_t, int32_t>> seen, covered;
    std::deque<std::pair<int32_t, int32_t>> queue;
    for (int32_t dc = -1; dc <= 0; ++dc)
        for (int32_t dr = -1; dr <= 0; ++dr)
            if (block(startColumn + dc, startRow + dr) && seen.insert({startColumn + dc, startRow + dr}).second)
                queue.push_back({startColumn + dc, startRow + dr});
    while (!queue.empty()) {
        const auto [c, r] = queue.front();
        queue.pop_front();
        for (int32_t dc = 0; dc <= 1; ++dc)
            for (int32_t dr = 0; dr <= 1; ++dr)
                covered.insert({c + dc, r + dr});
        const int32_t steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps)
            if (block(c + s[0], r + s[1]) && seen.insert({c + s[0], r + s[1]}).second)
                queue.push_back({c + s[0], r + s[1]});
    }
    return covered;
}

class LevelSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZMiscTools::initSystem();
        FB_Paths::init();
        FB_World::init();
        FB_LevelManager::init();
    }
    void TearDown() override
    {
        FB_LevelManager::shutdown();
        FB_PlacementList::clear();
        FB_World::shutdown();
    }
};

} // namespace

TEST_F(LevelSet, CategoriesHoldTheSetInPlayOrder)
{
    const size_t expected[3] = {50, 10, 10};
    for (int32_t category = 0; category < 3; ++category) {
        const std::vector<FB_LevelEntry>& list = FB_LevelManager::getList(category);
        ASSERT_EQ(expected[category], list.size()) << "category " << category;
        for (size_t i = 0; i < list.size(); ++i) {
            char prefix[8];
            std::snprintf(prefix, sizeof(prefix), "%02zu ", i);
            EXPECT_EQ(0u, list[i].fileName.find(prefix)) << list[i].fileName;
            EXPECT_GT(list[i].fileName.size(), 3u + 4u + 1u) << "a title after the number: " << list[i].fileName;
        }
    }
    // The editor's start map stays in the action folder and out of the list.
    EXPECT_FALSE(fbtest::readFile(FB_Paths::getLevelsFolder() + "default.lvl").empty());
    for (const FB_LevelEntry& e : FB_LevelManager::getList(0))
        EXPECT_NE("default.lvl", e.fileName);
}

TEST_F(LevelSet, EveryFileReadsBackWithWhatItsModeNeeds)
{
    std::map<fbtest::Bytes, std::string> seen;
    for (int32_t category = 0; category < 3; ++category) {
        for (const FB_LevelEntry& e : FB_LevelManager::getList(category)) {
            SCOPED_TRACE(e.path);
            const fbtest::Bytes bytes = fbtest::readFile(e.path);
            ASSERT_FALSE(bytes.empty());
            const auto twin = seen.emplace(bytes, e.path);
            EXPECT_TRUE(twin.second) << "same file as " << twin.first->second;
            ASSERT_TRUE(FB_LevelFile::read(e.path.c_str()));
            EXPECT_EQ(category, FB_GameMode::getMode());

            int32_t players = 0, golds = 0, hoops = 0, startColumn = -1, startRow = -1;
            std::vector<std::pair<int32_t, int32_t>> targets;
            std::vector<std::pair<double, double>> goldPoints;
            for (int32_t i = 0; i < FB_PlacementList::count(); ++i) {
                const FB_EntityPlacement* p = FB_PlacementList::get(i);
                EXPECT_TRUE(FB_World::isInsideLevel(p->x, p->y)) << "type " << p->type;
                if (p->type == 0) {
                    ++players;
                    startColumn = p->x / CELL;
                    startRow = p->y / CELL;
                }
                golds += p->type == 5;
                if (p->type == 5)
                    goldPoints.push_back({double(p->x), double(p->y)});
                hoops += p->type == 24;
                if (p->type == 5 || (p->type == 24 && category == FB_MODE_RACE))
                    targets.push_back({p->x / CELL, p->y / CELL});
            }
            EXPECT_EQ(1, players);
            switch (category) {
            case FB_MODE_ACTION: {
                EXPECT_EQ(5, golds);
                const double ex = FB_LevelGoal::getExitX(), ey = FB_LevelGoal::getExitY();
                EXPECT_TRUE(FB_World::isInsideLevel(ex, ey));
                EXPECT_FALSE(FB_World::isSolidAt(ex, ey));
                targets.push_back({static_cast<int32_t>(ex) / CELL, static_cast<int32_t>(ey) / CELL});
                for (const auto& g : goldPoints)
                    EXPECT_GE(std::hypot(g.first - ex, g.second - ey), 4.0 * CELL) << "gold " << g.first << ", " << g.second;
                break;
            }
            case FB_MODE_STUNT:
                EXPECT_LT(FB_Medals::getBronzeScore(), FB_Medals::getSilverScore());
                EXPECT_LT(FB_Medals::getSilverScore(), FB_Medals::getGoldScore());
                EXPECT_GT(FB_Medals::getTimeLimit(), 0);
                break;
            default:
                EXPECT_GE(hoops, 3);
                EXPECT_GT(FB_RaceGoals::getBronzeTime(), FB_RaceGoals::getSilverTime());
                EXPECT_GT(FB_RaceGoals::getSilverTime(), FB_RaceGoals::getGoldTime());
                break;
            }
            if (players != 1)
                continue;
            const auto reach = reachableWide(startColumn, startRow);
            for (const auto& t : targets)
                EXPECT_TRUE(reach.count(t)) << "cell " << t.first << ", " << t.second << " is out of reach";
        }
    }
}
