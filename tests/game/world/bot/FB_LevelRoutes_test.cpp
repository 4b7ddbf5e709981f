// The way through every built-in action level, measured on its baked map as a player would swim
// it: the bot's map read for routes (the dolphin's 64 px height, leaps out of the water) and its
// distance field give the shortest swim from the start to the exit's 150 px, pulled straight
// where the water allows. From that route the checks read what a new player meets:
// - from level 03 on the exit lies off the first screen, and the swim is long enough (800 px in
//   03-09, 1,500 px from 10 on);
// - each level keeps the swim it was built with (the table below), so an edit that opens a
//   shortcut fails here;
// - the exit is marked by a landmark: more ornaments around it than around any other place;
// - where the route turns and the exit arrow, pointing straight, would point into rock, a gold
//   dolphin or an ornament in sight marks the turn, on the way out of it;
// - from level 10 on there is at least one powerup.
// Each level's figures are printed, so that a designer sees the margins.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BotMap.h"
#include "FB_ByteGrid.h"
#include "FB_LevelFile.h"
#include "FB_LevelGoal.h"
#include "FB_LevelManager.h"
#include "FB_Modules.h"
#include "FB_PlacementList.h"
#include "FB_World.h"
#include "ZMiscTools.h"

namespace {

const double CELL = FB_CELL_SIZE;
const int32_t TYPE_POWERUP = 22;
// The view the camera opens on, centred on the start and kept inside the bounds.
const double VIEW_W = 800, VIEW_H = 600;
// The level ends when the dolphin's centre comes this near the exit.
const double EXIT_REACH = 150;
// How high a leap carries the dolphin's centre above the water line: its top swim speed
// (thrust 1000 against drag 0.15 x 0.01 x v^2: about 816 px/s) straight up against gravity
// (800 px/s^2), air drag left out so that no leap is missed.
const double LEAP_HEIGHT = 420;
// Levels held to the exit's distance, and the swims they need.
const int32_t FIRST_FAR_LEVEL = 3, FIRST_LONG_LEVEL = 10;
const double FAR_SWIM = 800, LONG_SWIM = 1500;
// A level's swim may drift this far from the table before the table has to be read again.
const double SWIM_TOLERANCE = 0.05;
// The landmark: at least this many ornaments within the radius of the exit, and fewer within
// the same radius of any point farther than two radii from it.
const double LANDMARK_RADIUS = 256;
const int32_t LANDMARK_ORNAMENTS = 3;
// A turn of the route: its heading, taken over this much of the route before and after a corner
// (so that a small step round a bump is no turn), changes by this much. The arrow points into
// rock there when the straight line toward the exit meets rock within this reach (about half a
// screen).
const double TURN_SPAN = 160;
const double TURN_DEGREES = 45;
const double ARROW_REACH = 400;
// A mark shows the turn when it lies this near the turn's corner, in sight, and this near the
// way on out of the turn (not in a side room).
const double MARK_RADIUS = 320;
const double MARK_OFF_ROUTE = 192;
const int32_t FIRST_POWERUP_LEVEL = 10;

// The shortest swim each level was built with, px, in play order. A level whose measure
// leaves the tolerance has gained a shortcut or lost its way: read the route printed for it,
// and set the figure here only when the new route is the one the level means.
const double BUILT_SWIM[50] = {
    2950, 1280, 1240, 5060, 2870, 910, 1580, 1430, 1510, 3550,   // 00-09
    6600, 2090, 3830, 2650, 2790, 4940, 4520, 1660, 3450, 8570,  // 10-19
    3540, 5250, 4880, 2710, 2800, 6350, 9270, 5490, 7250, 6010,  // 20-29
    5980, 5000, 7320, 6170, 6420, 2590, 8020, 5030, 8080, 6280,  // 30-39
    5220, 8030, 3390, 4880, 7930, 4290, 6330, 10420, 8260, 8710, // 40-49
};

struct Point {
    double x, y;
};

double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// No rock on the segment from a to b, sampled every 8 px.
bool inSight(const Point& a, const Point& b)
{
    const double length = distance(a, b);
    const int32_t steps = static_cast<int32_t>(length / 8.0);
    for (int32_t i = 1; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        if (FB_World::isSolidAt(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t))
            return false;
    }
    return true;
}

struct RouteFigures {
    bool exitOnFirstScreen = false;
    double straight = 0;
    // -1 when the exit cannot be reached.
    double swim = -1;
    // The route's corners from the start to its end within reach of the exit.
    std::vector<Point> corners;
    int32_t turns = 0, blindTurns = 0;
    std::vector<Point> unmarkedTurns;
    int32_t exitOrnaments = 0, mostOrnamentsElsewhere = 0;
    Point elsewhere = {0, 0};
    int32_t powerups = 0;
};

// The route pulled straight: from each corner, on along the route while the straight line
// stays open for the dolphin.
std::vector<Point> pullStraight(const BotMap& map, const std::vector<Point>& route)
{
    std::vector<Point> corners;
    if (route.empty())
        return corners;
    corners.push_back(route.front());
    size_t i = 0;
    while (i + 1 < route.size()) {
        size_t j = i + 1;
        while (j + 1 < route.size() && map.isLineClear(route[i].x, route[i].y, route[j + 1].x, route[j + 1].y, 0, false))
            ++j;
        corners.push_back(route[j]);
        i = j;
    }
    return corners;
}

// The route from corner i on for `length` px (back toward the start when negative), as the
// corners it passes and the point where it ends; it stops at the route's ends.
std::vector<Point> routePart(const std::vector<Point>& corners, size_t i, double length)
{
    std::vector<Point> part = {corners[i]};
    const int32_t step = length < 0 ? -1 : 1;
    double left = std::fabs(length);
    for (int32_t k = static_cast<int32_t>(i); left > 0;) {
        const int32_t n = k + step;
        if (n < 0 || n >= static_cast<int32_t>(corners.size()))
            break;
        const double d = distance(corners[k], corners[n]);
        if (d >= left) {
            const double t = left / d;
            part.push_back({corners[k].x + (corners[n].x - corners[k].x) * t, corners[k].y + (corners[n].y - corners[k].y) * t});
            break;
        }
        part.push_back(corners[n]);
        left -= d;
        k = n;
    }
    return part;
}

double headingChange(const Point& a, const Point& b, const Point& c)
{
    const double h1 = std::atan2(b.y - a.y, b.x - a.x), h2 = std::atan2(c.y - b.y, c.x - b.x);
    double d = std::fabs(h2 - h1) * 180.0 / M_PI;
    return d > 180 ? 360 - d : d;
}

// Every figure of the loaded level: the world holds its map, the placement list its entities.
RouteFigures measureLoadedLevel()
{
    RouteFigures f;
    Point start = {0, 0};
    std::vector<Point> marks, ornaments;
    for (int32_t i = 0; i < FB_PlacementList::count(); ++i) {
        const FB_EntityPlacement* p = FB_PlacementList::get(i);
        const Point at = {static_cast<double>(p->x), static_cast<double>(p->y)};
        if (p->type == FB_ENTITY_DOLPHIN)
            start = at;
        if (p->type == FB_ENTITY_GOLD_FISH || p->type == FB_ENTITY_ORNAMENT)
            marks.push_back(at);
        if (p->type == FB_ENTITY_ORNAMENT)
            ornaments.push_back(at);
        f.powerups += p->type == TYPE_POWERUP;
    }
    const Point exit = {FB_LevelGoal::getExitX(), FB_LevelGoal::getExitY()};
    f.straight = distance(start, exit);

    // The first screen, placed as the camera places it on the start.
    double camX = start.x - VIEW_W / 2, camY = start.y - VIEW_H / 2;
    camX = std::max(camX, static_cast<double>(FB_World::getBoundLeft()));
    camX = std::min(camX, FB_World::getBoundRight() - VIEW_W);
    camY = std::max(camY, static_cast<double>(FB_World::getBoundTop()));
    camY = std::min(camY, FB_World::getBoundBottom() - VIEW_H);
    f.exitOnFirstScreen = exit.x >= camX && exit.x <= camX + VIEW_W && exit.y >= camY && exit.y <= camY + VIEW_H;

    // The shortest swim: the nearest cell within reach of the exit, and the way back from it.
    BotMap map;
    map.readForRoutes(LEAP_HEIGHT);
    BotField field;
    field.compute(map, start.x, start.y);
    double best = BotField::UNREACHED;
    Point end = exit;
    for (int32_t r = 0; r < map.rows(); ++r)
        for (int32_t c = 0; c < map.columns(); ++c) {
            const Point p = {map.centreX(c), map.centreY(r)};
            if (map.isOpen(c, r) && distance(p, exit) < EXIT_REACH && field.at(p.x, p.y) < best) {
                best = field.at(p.x, p.y);
                end = p;
            }
        }
    std::vector<double> xs, ys;
    if (best < BotField::UNREACHED && field.route(end.x, end.y, xs, ys)) {
        std::vector<Point> route;
        for (size_t i = xs.size(); i-- > 0;)
            route.push_back({xs[i], ys[i]});
        route.front() = start;
        f.corners = pullStraight(map, route);
        f.swim = 0;
        for (size_t i = 1; i < f.corners.size(); ++i)
            f.swim += distance(f.corners[i - 1], f.corners[i]);
    }

    // Turns where the arrow points into rock, and whether a mark in sight shows the way. A turn
    // made of several corners counts once, at its first.
    double sinceTurn = TURN_SPAN;
    for (size_t i = 1; i + 1 < f.corners.size(); ++i) {
        const Point& corner = f.corners[i];
        sinceTurn += distance(f.corners[i - 1], corner);
        const Point before = routePart(f.corners, i, -TURN_SPAN).back();
        const std::vector<Point> after = routePart(f.corners, i, TURN_SPAN);
        if (sinceTurn < TURN_SPAN || headingChange(before, corner, after.back()) < TURN_DEGREES)
            continue;
        sinceTurn = 0;
        ++f.turns;
        const double toExit = distance(corner, exit);
        const double reach = std::min(ARROW_REACH, toExit);
        const Point ahead = {corner.x + (exit.x - corner.x) / toExit * reach, corner.y + (exit.y - corner.y) / toExit * reach};
        if (inSight(corner, ahead))
            continue;
        ++f.blindTurns;
        const std::vector<Point> wayOn = routePart(f.corners, i, MARK_RADIUS);
        bool marked = false;
        for (const Point& m : marks) {
            if (distance(m, corner) > MARK_RADIUS || !inSight(corner, m))
                continue;
            for (size_t k = 0; k + 1 < wayOn.size() && !marked; ++k)
                marked = botSegmentDistance(wayOn[k].x, wayOn[k].y, wayOn[k + 1].x, wayOn[k + 1].y, m.x, m.y) <= MARK_OFF_ROUTE;
        }
        if (!marked)
            f.unmarkedTurns.push_back(corner);
    }

    // The landmark: ornaments around the exit against the most around any point well away.
    auto ornamentsNear = [&](const Point& p) {
        int32_t n = 0;
        for (const Point& o : ornaments)
            n += distance(o, p) <= LANDMARK_RADIUS;
        return n;
    };
    f.exitOrnaments = ornamentsNear(exit);
    for (double y = CELL / 2; y < FB_World::getLevelHeight(); y += CELL / 2)
        for (double x = CELL / 2; x < FB_World::getLevelWidth(); x += CELL / 2) {
            const Point p = {x, y};
            if (distance(p, exit) <= 2 * LANDMARK_RADIUS)
                continue;
            const int32_t n = ornamentsNear(p);
            if (n > f.mostOrnamentsElsewhere) {
                f.mostOrnamentsElsewhere = n;
                f.elsewhere = p;
            }
        }
    return f;
}

std::string cellText(const Point& p)
{
    return std::to_string(static_cast<int32_t>(p.x / CELL)) + "," + std::to_string(static_cast<int32_t>(p.y / CELL));
}

// ---- The measure on small maps built here ----

// A map in memory: '#' rock, '^' a cell whose top half is rock, 'v' its bottom half, '.' open;
// P start, X exit, G gold dolphin, o ornament. Air above the water row.
void buildMap(const std::vector<std::string>& rows, int32_t waterRow)
{
    const int32_t columns = static_cast<int32_t>(rows[0].size()), height = static_cast<int32_t>(rows.size());
    ASSERT_TRUE(FB_World::setLevelSize(columns * CELL, height * CELL));
    ASSERT_TRUE(FB_World::setClipLevel(waterRow * FB_CELL_SIZE + FB_CELL_SIZE / 2));
    FB_World::setBoundLeft(0);
    FB_World::setBoundRight(columns * FB_CELL_SIZE);
    FB_World::setBoundTop(0);
    FB_World::setBoundBottom(height * FB_CELL_SIZE);
    FB_PlacementList::clear();
    FB_ByteGrid* collision = FB_World::getCollisionGrid();
    for (int32_t r = 0; r < height; ++r) {
        ASSERT_EQ(static_cast<size_t>(columns), rows[r].size());
        for (int32_t c = 0; c < columns; ++c) {
            const char cell = rows[r][c];
            collision->set(c, r, cell == '#' ? 1 : cell == '^' ? 4 : cell == 'v' ? 5 : 0);
            const int32_t x = c * FB_CELL_SIZE + FB_CELL_SIZE / 2, y = r * FB_CELL_SIZE + FB_CELL_SIZE / 2;
            if (cell == 'X')
                FB_LevelGoal::setExitPoint(x, y);
            else if (cell == 'P')
                FB_PlacementList::add(FB_ENTITY_DOLPHIN, x, y);
            else if (cell == 'G')
                FB_PlacementList::add(FB_ENTITY_GOLD_FISH, x, y);
            else if (cell == 'o')
                FB_PlacementList::add(FB_ENTITY_ORNAMENT, x, y);
        }
    }
}

class LevelRoutes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ZMiscTools::initSystem();
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::FOLDERS | FB_Modules::WORLD | FB_Modules::LEVELS;
        ASSERT_TRUE(FB_Modules::start(setup));
    }
    static void TearDownTestSuite()
    {
        FB_Modules::stop();
        FB_PlacementList::clear();
    }
};

} // namespace

// The swim goes where the dolphin fits and nowhere else: through a slit between two half cells
// (64 px high), not through one of 32 px; over a rock that a leap clears, not over a tall one.
TEST_F(LevelRoutes, SwimPassesWhereTheDolphinFits)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int32_t waterRow;
        double minSwim, maxSwim;   // -1, -1: no way to the exit
    };
    const std::vector<Case> cases = {
        {"a wall with a 64 px slit",
         {"##################",
          "#......##........#",
          "#......##........#",
          "#......^^........#",
          "#..P...vv....X...#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#................#",
          "#................#",
          "##################"},
         0, 400, 600},
        {"a wall with a 32 px slit: round its foot",
         {"##################",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#..P...vv....X...#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#................#",
          "#................#",
          "##################"},
         0, 900, 1300},
        {"a rock standing 224 px out of the water is leapt",
         {"##################",
          "#................#",
          "#................#",
          "#................#",
          "#................#",
          "#................#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#..P...##....X...#",
          "#......##........#",
          "##################"},
         9, 500, 1100},
        {"a rock standing 480 px out of the water is not",
         {"##################",
          "#................#",
          "#................#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#......##........#",
          "#..P...##....X...#",
          "#......##........#",
          "##################"},
         10, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buildMap(c.rows, c.waterRow);
        const RouteFigures f = measureLoadedLevel();
        if (c.minSwim < 0) {
            EXPECT_LT(f.swim, 0);
        } else {
            EXPECT_GE(f.swim, c.minSwim);
            EXPECT_LE(f.swim, c.maxSwim);
        }
    }
}

// A shelf hides the exit below it: the turn round its tip is blind until a gold dolphin or an
// ornament in sight marks it on the way on; a mark behind rock or off the way does not count.
TEST_F(LevelRoutes, BlindTurnsNeedAMarkInSight)
{
    const std::vector<std::string> rows = {
        "##################",
        "#................#",
        "#..P.............#",
        "#................#",
        "#................#",
        "###########......#",
        "###########......#",
        "#................#",
        "#..X.............#",
        "#................#",
        "##################",
    };
    struct Case {
        const char* what;
        char mark;   // 0: none
        int32_t column, row;
        size_t unmarked;
    };
    const Case cases[] = {
        {"no mark", 0, 0, 0, 1},
        {"a gold dolphin above the tip", 'G', 10, 4, 0},
        {"an ornament above the tip", 'o', 10, 4, 0},
        {"a gold dolphin under the tip, on the way down", 'G', 11, 7, 0},
        {"a gold dolphin off the way, out in the open", 'G', 15, 3, 1},
        {"a gold dolphin behind the shelf's tip", 'G', 9, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> map = rows;
        if (c.mark)
            map[c.row][c.column] = c.mark;
        buildMap(map, 0);
        const RouteFigures f = measureLoadedLevel();
        EXPECT_GE(f.blindTurns, 1);
        EXPECT_EQ(c.unmarked, f.unmarkedTurns.size());
    }
    // The same shelf with the exit in the open above it: the arrow points at open water.
    std::vector<std::string> open = rows;
    open[8][3] = '.';
    open[2][14] = 'X';
    buildMap(open, 0);
    EXPECT_EQ(0, measureLoadedLevel().blindTurns);
}

// Ornaments around the exit stand out only when no other place holds as many.
TEST_F(LevelRoutes, LandmarkIsTheDensestOrnamentCluster)
{
    std::vector<std::string> rows = {
        "##########################",
        "#........................#",
        "#..P.................X...#",
        "#..................o...o.#",
        "#......A.A.A.........o...#",
        "#........................#",
        "#........................#",
        "#........................#",
        "#........................#",
        "##########################",
    };
    for (const bool rival : {false, true}) {
        SCOPED_TRACE(rival ? "a cluster as large elsewhere" : "the exit's cluster alone");
        std::vector<std::string> map = rows;
        for (char& cell : map[4])
            if (cell == 'A')
                cell = rival ? 'o' : '.';
        buildMap(map, 0);
        const RouteFigures f = measureLoadedLevel();
        EXPECT_EQ(3, f.exitOrnaments);
        EXPECT_EQ(rival ? 3 : 0, f.mostOrnamentsElsewhere);
    }
}

// ---- The built-in action levels ----

namespace {

struct LevelFigures {
    std::string name;
    RouteFigures f;
};

const std::vector<LevelFigures>& builtInFigures()
{
    static std::vector<LevelFigures> levels;
    static bool measured = false;
    if (measured)
        return levels;
    measured = true;
    FB_LevelManager::buildLevelLists();
    const std::vector<FB_LevelEntry>& list = FB_LevelManager::getList(FB_CATEGORY_ACTION);
    std::printf("%-26s %-7s %-8s %-19s %-11s %-15s %s\n", "level", "screen", "straight", "swim (built)",
                "turns/blind", "exit ornaments", "powerups   unmarked blind turns / route corners (cells)");
    for (const FB_LevelEntry& e : list) {
        LevelFigures l;
        l.name = e.fileName.substr(0, e.fileName.size() - 4);
        if (!FB_LevelFile::read(e.path.c_str())) {
            l.f.swim = -2;
            levels.push_back(l);
            continue;
        }
        l.f = measureLoadedLevel();
        const size_t i = levels.size();
        const RouteFigures& f = l.f;
        char swim[40], ornaments[40];
        std::snprintf(swim, sizeof swim, "%5.0f (%5.0f)", f.swim, i < 50 ? BUILT_SWIM[i] : 0.0);
        std::snprintf(ornaments, sizeof ornaments, "%d (else %d)", f.exitOrnaments, f.mostOrnamentsElsewhere);
        std::string unmarked;
        for (const Point& p : f.unmarkedTurns)
            unmarked += " " + cellText(p);
        std::string route;
        for (const Point& p : f.corners)
            route += " " + cellText(p);
        std::printf("%-26.26s %-7s %8.0f %-19s %4d/%-6d %-15s %d  %s /%s\n", l.name.c_str(),
                    f.exitOnFirstScreen ? "exit" : "-", f.straight, swim, f.turns, f.blindTurns, ornaments, f.powerups,
                    unmarked.empty() ? " -" : unmarked.c_str(), route.c_str());
        levels.push_back(l);
    }
    std::fflush(stdout);
    return levels;
}

} // namespace

TEST_F(LevelRoutes, BuiltInLevelsAreAllMeasured)
{
    const std::vector<LevelFigures>& levels = builtInFigures();
    ASSERT_EQ(50u, levels.size());
    for (const LevelFigures& l : levels)
        EXPECT_GE(l.f.swim, 0) << l.name << (l.f.swim < -1 ? ": does not read" : ": the exit cannot be reached");
}

TEST_F(LevelRoutes, ExitLiesOffTheFirstScreenAndFarAlongTheRoute)
{
    const std::vector<LevelFigures>& levels = builtInFigures();
    for (size_t i = FIRST_FAR_LEVEL; i < levels.size(); ++i) {
        const LevelFigures& l = levels[i];
        EXPECT_FALSE(l.f.exitOnFirstScreen) << l.name << ": the exit shows on the first screen";
        const double need = static_cast<int32_t>(i) < FIRST_LONG_LEVEL ? FAR_SWIM : LONG_SWIM;
        EXPECT_GE(l.f.swim, need) << l.name << ": the shortest swim to the exit is " << l.f.swim << " px";
    }
}

TEST_F(LevelRoutes, EachLevelKeepsTheSwimItWasBuiltWith)
{
    const std::vector<LevelFigures>& levels = builtInFigures();
    for (size_t i = 0; i < levels.size() && i < 50; ++i) {
        const LevelFigures& l = levels[i];
        const double built = BUILT_SWIM[i];
        EXPECT_GE(l.f.swim, built * (1 - SWIM_TOLERANCE)) << l.name << ": the swim to the exit shrank from " << built
                                                          << " px to " << l.f.swim << " px: a shortcut?";
        EXPECT_LE(l.f.swim, built * (1 + SWIM_TOLERANCE)) << l.name << ": the swim to the exit grew from " << built
                                                          << " px to " << l.f.swim << " px";
    }
}

TEST_F(LevelRoutes, ExitIsMarkedByALandmark)
{
    for (const LevelFigures& l : builtInFigures()) {
        EXPECT_GE(l.f.exitOrnaments, LANDMARK_ORNAMENTS) << l.name << ": ornaments within " << LANDMARK_RADIUS
                                                         << " px of the exit";
        EXPECT_GT(l.f.exitOrnaments, l.f.mostOrnamentsElsewhere)
            << l.name << ": as many ornaments or more stand around " << cellText(l.f.elsewhere);
    }
}

TEST_F(LevelRoutes, BlindTurnsOfTheRouteAreMarked)
{
    for (const LevelFigures& l : builtInFigures()) {
        std::string unmarked;
        for (const Point& p : l.f.unmarkedTurns)
            unmarked += " " + cellText(p);
        EXPECT_TRUE(unmarked.empty()) << l.name << ": turns where the arrow points into rock, with no gold dolphin "
                                      << "or ornament in sight within " << MARK_RADIUS << " px on the way on (cells):" << unmarked;
    }
}

TEST_F(LevelRoutes, PowerupsFromLevel10On)
{
    const std::vector<LevelFigures>& levels = builtInFigures();
    for (size_t i = FIRST_POWERUP_LEVEL; i < levels.size(); ++i)
        EXPECT_GE(levels[i].f.powerups, 1) << levels[i].name;
}
