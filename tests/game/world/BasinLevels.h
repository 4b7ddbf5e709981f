// Small basin levels the world tests play on, written with the game's level writer into a test
// folder: rock walls and floor, a sand bank, water below the line with its surface row, sky
// above, the water backdrop behind, and a few placements. The built-in set changes as levels are
// designed; these stay put, so tests can rely on their sizes and positions. The world must be
// initialised; the level is left loaded as written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FB_ByteGrid.h"
#include "FB_EntityPlacement.h"
#include "FB_GameMode.h"
#include "FB_LevelFile.h"
#include "FB_LevelGoal.h"
#include "FB_Medals.h"
#include "FB_PlacementList.h"
#include "FB_RaceGoals.h"
#include "FB_Themes.h"
#include "FB_TileLayer.h"
#include "FB_World.h"

namespace basin {

struct Placement {
    int32_t type, x, y, var1;
};

struct Level {
    int32_t theme, mode, width, height, clipLevel;
    double exitX, exitY;
    std::vector<Placement> placements;
};

// 1600 x 1200, water line 320: the player, a gold dolphin, an ornament and a turret.
inline Level firstDive()
{
    return {0, FB_MODE_ACTION, 1600, 1200, 320, 1400, 900,
            {{0, 200, 700, 0}, {5, 700, 800, 0}, {18, 900, 1080, 2}, {6, 1000, 1080, 0}}};
}
// The stunt bay: water line 448, the player and an ornament.
inline Level stuntBay() { return {1, FB_MODE_STUNT, 1600, 1200, 448, 0, 0, {{0, 400, 800, 0}, {18, 1200, 1080, 0}}}; }
// The hoop run: the player and three hoops.
inline Level hoopRun()
{
    return {2, FB_MODE_RACE, 1600, 1200, 320, 0, 0,
            {{0, 200, 800, 0}, {24, 600, 800, 0}, {24, 1000, 700, 0}, {24, 1400, 800, 0}}};
}

inline bool write(const Level& s, const std::string& path)
{
    const int16_t WATER_BACKDROP = 2, SKY_FIRST = 209, SURFACE = 1, SAND = 3, ROCK = 81;
    FB_PlacementList::clear();
    FB_Themes::selectTheme(s.theme);
    FB_GameMode::setMode(s.mode);
    FB_Medals::setDefaults();
    FB_RaceGoals::setDefaults();
    FB_LevelGoal::setExitPoint(s.exitX, s.exitY);
    FB_World::setLevelSize(s.width, s.height);
    FB_World::setClipLevel(s.clipLevel);
    FB_World::setBoundLeft(0);
    FB_World::setBoundRight(s.width);
    FB_World::setBoundTop(0);
    FB_World::setBoundBottom(s.height);
    for (int32_t i = 0; i < FB_LAYER_COUNT; ++i) {
        FB_TileLayer* layer = FB_World::getLayer(i);
        for (int32_t row = 0; row < layer->getRows(); ++row)
            for (int32_t column = 0; column < layer->getColumns(); ++column)
                layer->setTile(column, row, i == FB_LAYER_BACK_WATER ? WATER_BACKDROP : 0);
    }
    FB_TileLayer* sky = FB_World::getLayer(FB_LAYER_BACK_AIR);
    const int32_t surfaceRow = s.clipLevel / 64;
    for (int32_t row = 0; row < surfaceRow && row < sky->getRows(); ++row)
        for (int32_t column = 0; column < sky->getColumns(); ++column)
            sky->setTile(column, row, static_cast<int16_t>(SKY_FIRST + (column + row) % 4));
    FB_TileLayer* front = FB_World::getLayer(FB_LAYER_FRONT1);
    FB_ByteGrid* collision = FB_World::getCollisionGrid();
    FB_ByteGrid* substance = FB_World::getSubstanceGrid();
    const int32_t lastRow = collision->rows - 1, lastColumn = collision->columns - 1;
    for (int32_t row = 0; row <= lastRow; ++row) {
        for (int32_t column = 0; column <= lastColumn; ++column) {
            const bool wall = column == 0 || row == lastRow || column == lastColumn;
            const bool bank = !wall && row == lastRow - 1 && column >= 3 && column <= 6;
            front->setTile(column, row, wall ? ROCK : bank ? SAND : row == surfaceRow ? SURFACE : 0);
            collision->set(column, row, wall || bank ? 1 : 0);
            substance->set(column, row, row < surfaceRow ? 1 : row == surfaceRow ? 2 : 0);
        }
    }
    for (const Placement& p : s.placements) {
        FB_PlacementList::add(p.type, p.x, p.y);
        FB_PlacementList::get(FB_PlacementList::count() - 1)->vars[0] = p.var1;
    }
    return FB_LevelFile::write(path.c_str());
}

} // namespace basin
