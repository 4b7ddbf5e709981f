// The built-in level set as baked: 50 action, 10 stunt and 10 race levels named in play order,
// every file read back by the level reader with what its category needs (one player start
// inside the level, five gold dolphins and an exit in action levels, hoops in races, medal
// values in order), no two files alike, and every gold, exit and race hoop reachable from the
// start through passages two free cells wide. Every stunt and race level opens with a whole
// hoop in view. A gold lies at least four cells from the exit,
// which ends the level as soon as the dolphin comes within 150 pixels of it. The action levels'
// layouts differ: starts and exits spread over the maps, routes that climb or descend, no block
// of terrain shared between levels and no long stretch with nothing to meet.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "FB_ByteGrid.h"
#include "FB_GameMode.h"
#include "FB_LevelFile.h"
#include "FB_LevelGoal.h"
#include "FB_LevelManager.h"
#include "FB_Medals.h"
#include "FB_Modules.h"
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
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::FOLDERS | FB_Modules::WORLD | FB_Modules::LEVELS;
        ASSERT_TRUE(FB_Modules::start(setup));
    }
    void TearDown() override
    {
        FB_Modules::stop();
        FB_PlacementList::clear();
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
            char prefix[24];
            std::snprintf(prefix, sizeof(prefix), "%02zu.", i);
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

namespace {

// Action levels 0 .. LAYOUT_CHECKED_LEVELS - 1 are held to the layout rules below; the others
// are printed but not yet held, as their rework lands apart. Set to 50 when it has.
const int32_t LAYOUT_CHECKED_LEVELS = 50;
// Terrain blocks compared between levels, in cells.
const int32_t WINDOW = 12;
// Longest run of route columns with nothing to meet.
const int32_t MAX_EMPTY_COLUMNS = 20;

struct Layout {
    std::string name;
    int32_t columns = 0, rows = 0;
    int32_t startColumn = -1, startRow = -1, exitColumn = -1, exitRow = -1;
    int32_t emptyFrom = 0, emptyColumns = 0;
    std::vector<uint8_t> collision;
};

// Placements a player meets on the way: enemies that stand somewhere (the robo shark lives at
// the view's edge), gold dolphins, powerups and hoops.
bool isMet(int32_t type)
{
    switch (type) {
    case 3: case 6: case 8: case 9: case 10: case 12: case 13: case 14: case 17: case FB_ENTITY_GOLD_FISH:
    case 22: case FB_ENTITY_HOOP:
        return true;
    default:
        return false;
    }
}

Layout readLayout(const FB_LevelEntry& e)
{
    Layout l;
    l.name = e.fileName;
    if (!FB_LevelFile::read(e.path.c_str()))
        return l;
    const FB_ByteGrid* grid = FB_World::getCollisionGrid();
    l.columns = FB_World::getLevelWidth() / CELL;
    l.rows = FB_World::getLevelHeight() / CELL;
    l.collision = grid->cells;
    l.exitColumn = static_cast<int32_t>(FB_LevelGoal::getExitX()) / CELL;
    l.exitRow = static_cast<int32_t>(FB_LevelGoal::getExitY()) / CELL;
    int32_t lo = l.exitColumn, hi = l.exitColumn;
    std::vector<bool> met(l.columns + 1, false);
    for (int32_t i = 0; i < FB_PlacementList::count(); ++i) {
        const FB_EntityPlacement* p = FB_PlacementList::get(i);
        const int32_t c = std::min(std::max(p->x / CELL, 0), l.columns);
        if (p->type == FB_ENTITY_DOLPHIN) {
            l.startColumn = c;
            l.startRow = p->y / CELL;
        }
        if (p->type == FB_ENTITY_DOLPHIN || p->type == FB_ENTITY_GOLD_FISH) {
            lo = std::min(lo, c);
            hi = std::max(hi, c);
        }
        if (isMet(p->type))
            met[c] = true;
    }
    for (int32_t c = lo, run = 0; c <= hi; ++c) {
        run = met[c] ? 0 : run + 1;
        if (run > l.emptyColumns) {
            l.emptyColumns = run;
            l.emptyFrom = c - run + 1;
        }
    }
    return l;
}

// A block worth comparing: a third to three quarters of it with collision, in at least six
// different rows and six different columns, which leaves out open water, solid rock, a lone
// rock in the water, floors with a step or a notch, walls and their corners.
bool isShaped(const std::vector<uint8_t>& cells, int32_t columns, int32_t c0, int32_t r0)
{
    int32_t solid = 0;
    for (int32_t y = 0; y < WINDOW; ++y)
        for (int32_t x = 0; x < WINDOW; ++x)
            solid += cells[size_t(c0 + x) + size_t(r0 + y) * columns] != 0;
    if (solid * 3 < WINDOW * WINDOW || solid * 4 > 3 * WINDOW * WINDOW)
        return false;
    std::set<std::string> rowKinds, columnKinds;
    for (int32_t i = 0; i < WINDOW; ++i) {
        std::string row, column;
        for (int32_t j = 0; j < WINDOW; ++j) {
            row += static_cast<char>(cells[size_t(c0 + j) + size_t(r0 + i) * columns]);
            column += static_cast<char>(cells[size_t(c0 + i) + size_t(r0 + j) * columns]);
        }
        rowKinds.insert(row);
        columnKinds.insert(column);
    }
    return rowKinds.size() >= 6 && columnKinds.size() >= 6;
}

} // namespace

TEST_F(LevelSet, ActionLevelsDifferInLayout)
{
    const std::vector<FB_LevelEntry>& list = FB_LevelManager::getList(FB_CATEGORY_ACTION);
    ASSERT_EQ(50u, list.size());
    std::vector<Layout> levels;
    for (const FB_LevelEntry& e : list) {
        levels.push_back(readLayout(e));
        ASSERT_GT(levels.back().columns, 0) << e.path;
    }
    const int32_t checked = LAYOUT_CHECKED_LEVELS;
    std::printf("level                            size     start    exit     empty columns\n");
    int32_t startsLeft = 0, exitsRight = 0, exitsLow = 0, climbs = 0;
    std::string leftList, rightList, lowList, emptyList;
    for (int32_t i = 0; i < int32_t(levels.size()); ++i) {
        const Layout& l = levels[i];
        const bool left = l.startColumn < 0.15 * l.columns;
        const bool right = l.exitColumn >= 0.85 * l.columns;
        const bool low = l.exitRow >= l.rows / 2.0;
        const bool climb = std::abs(l.startRow - l.exitRow) >= 0.6 * l.rows;
        std::printf("%-32s %3dx%-3d  %3d,%-3d  %3d,%-3d  %2d from %d%s%s%s%s%s\n", l.name.c_str(), l.columns, l.rows,
                    l.startColumn, l.startRow, l.exitColumn, l.exitRow, l.emptyColumns, l.emptyFrom,
                    left ? "  start left" : "", right ? "  exit right" : "", low ? "  exit low" : "",
                    climb ? "  climbs" : "", i < checked ? "" : "  (not held)");
        if (i >= checked)
            continue;
        startsLeft += left;
        exitsRight += right;
        exitsLow += low;
        climbs += climb;
        leftList += left ? " " + l.name.substr(0, 2) : "";
        rightList += right ? " " + l.name.substr(0, 2) : "";
        lowList += low ? " " + l.name.substr(0, 2) : "";
        if (l.emptyColumns > MAX_EMPTY_COLUMNS)
            emptyList += " " + l.name.substr(0, 2) + " (" + std::to_string(l.emptyColumns) + " from column " +
                         std::to_string(l.emptyFrom) + ")";
    }
    // Starts, exits and routes spread: one shape repeated would pass every level alone.
    EXPECT_LT(startsLeft, 0.8 * checked) << "starts in the left 15% of the map:" << leftList;
    EXPECT_LT(exitsRight, 0.8 * checked) << "exits in the right 15% of the map:" << rightList;
    EXPECT_LT(exitsLow, 0.8 * checked) << "exits in the lower half:" << lowList;
    EXPECT_GE(climbs * 5, checked) << "too few levels whose exit lies 60% of the map's height from the start";
    EXPECT_TRUE(emptyList.empty()) << "route stretches of more than " << MAX_EMPTY_COLUMNS
                                   << " columns with nothing to meet:" << emptyList;

    // No block of terrain returns in another level: each shaped window of the collision grid is
    // kept by its hash with the first level that has it, and compared cell by cell on a match.
    struct Owner {
        int32_t level, column, row;
    };
    std::unordered_map<uint64_t, Owner> owners;
    std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, std::string>> shared;
    for (int32_t i = 0; i < int32_t(levels.size()); ++i) {
        const Layout& l = levels[i];
        for (int32_t r = 0; r + WINDOW <= l.rows; ++r)
            for (int32_t c = 0; c + WINDOW <= l.columns; ++c) {
                uint64_t hash = 1469598103934665603ull;
                for (int32_t y = 0; y < WINDOW; ++y)
                    for (int32_t x = 0; x < WINDOW; ++x)
                        hash = (hash ^ l.collision[size_t(c + x) + size_t(r + y) * l.columns]) * 1099511628211ull;
                const auto found = owners.find(hash);
                if (found == owners.end()) {
                    if (isShaped(l.collision, l.columns, c, r))
                        owners.emplace(hash, Owner{i, c, r});
                    continue;
                }
                const Owner& o = found->second;
                if (o.level == i)
                    continue;
                const Layout& m = levels[o.level];
                bool same = true;
                for (int32_t y = 0; y < WINDOW && same; ++y)
                    for (int32_t x = 0; x < WINDOW && same; ++x)
                        same = l.collision[size_t(c + x) + size_t(r + y) * l.columns] ==
                               m.collision[size_t(o.column + x) + size_t(o.row + y) * m.columns];
                if (!same)
                    continue;
                auto& entry = shared[{o.level, i}];
                if (entry.first++ == 0)
                    entry.second = std::to_string(o.column) + "," + std::to_string(o.row) + " = " +
                                   std::to_string(c) + "," + std::to_string(r);
            }
    }
    std::string held, notHeld;
    for (const auto& s : shared) {
        const std::string line = " " + levels[s.first.first].name.substr(0, 2) + "/" +
                                 levels[s.first.second].name.substr(0, 2) + " (" + std::to_string(s.second.first) +
                                 " blocks, first at " + s.second.second + ")";
        (s.first.second < checked ? held : notHeld) += line;
    }
    if (!notHeld.empty())
        std::printf("terrain blocks shared by levels not yet held:%s\n", notHeld.c_str());
    EXPECT_TRUE(held.empty()) << WINDOW << " x " << WINDOW << " terrain blocks shared between levels:" << held;
}

namespace {

const double VIEW_W = 800, VIEW_H = 600;
// The hoop's ring: 32 x 160 pixels around its placement.
const double HOOP_HALF_W = 16, HOOP_HALF_H = 80;
// The time and score panel covers the view's top right corner in race and stunt levels.
const double PANEL_W = 230, PANEL_H = 100;

// The view a level opens with: the camera centres on the player's start and keeps inside the
// level's bounds, the right and bottom bounds applied last.
void startView(double x, double y, double& left, double& top)
{
    left = x - VIEW_W / 2;
    top = y - VIEW_H / 2;
    if (left < FB_World::getBoundLeft())
        left = FB_World::getBoundLeft();
    if (left > FB_World::getBoundRight() - VIEW_W)
        left = FB_World::getBoundRight() - VIEW_W;
    if (top < FB_World::getBoundTop())
        top = FB_World::getBoundTop();
    if (top > FB_World::getBoundBottom() - VIEW_H)
        top = FB_World::getBoundBottom() - VIEW_H;
}

} // namespace

// A player sees where to go before moving: the first screen of every stunt and race level holds
// a hoop, its whole ring inside the view and clear of the panel.
TEST_F(LevelSet, EveryStuntAndRaceLevelOpensWithAHoopInView)
{
    for (int32_t category : {FB_CATEGORY_STUNT, FB_CATEGORY_RACE}) {
        const std::vector<FB_LevelEntry>& list = FB_LevelManager::getList(category);
        ASSERT_EQ(10u, list.size());
        for (const FB_LevelEntry& e : list) {
            SCOPED_TRACE(e.path);
            ASSERT_TRUE(FB_LevelFile::read(e.path.c_str()));
            const FB_EntityPlacement* start = nullptr;
            for (int32_t i = 0; i < FB_PlacementList::count() && !start; ++i)
                if (FB_PlacementList::get(i)->type == FB_ENTITY_DOLPHIN)
                    start = FB_PlacementList::get(i);
            ASSERT_NE(nullptr, start);
            double left, top;
            startView(start->x, start->y, left, top);
            int32_t inView = 0;
            double nearest = 1e9;
            for (int32_t i = 0; i < FB_PlacementList::count(); ++i) {
                const FB_EntityPlacement* p = FB_PlacementList::get(i);
                if (p->type != FB_ENTITY_HOOP)
                    continue;
                nearest = std::min(nearest, std::hypot(p->x - start->x, p->y - start->y));
                const double x0 = p->x - HOOP_HALF_W - left, x1 = p->x + HOOP_HALF_W - left;
                const double y0 = p->y - HOOP_HALF_H - top, y1 = p->y + HOOP_HALF_H - top;
                const bool inside = x0 >= 0 && x1 <= VIEW_W && y0 >= 0 && y1 <= VIEW_H;
                const bool underPanel = x1 > VIEW_W - PANEL_W && y0 < PANEL_H;
                inView += inside && !underPanel;
            }
            std::printf("%-28s start %5d,%-5d view %5.0f,%-5.0f hoops in view %d\n", e.fileName.c_str(), start->x,
                        start->y, left, top, inView);
            EXPECT_GE(inView, 1) << "no hoop in the first view; the nearest lies " << nearest << " px from the start";
        }
    }
}
