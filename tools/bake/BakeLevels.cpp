// Levels: the editor's start map "levels/default.lvl" (10000 x 5000, empty) and one small
// level of each built-in category, each described here in code and written with the game's
// own level writer, so the files are exactly what the game itself would save.
#include "Bake.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FB_ByteGrid.h"
#include "FB_GameMode.h"
#include "FB_LevelFile.h"
#include "FB_LevelGoal.h"
#include "FB_Medals.h"
#include "FB_PlacementList.h"
#include "FB_RaceGoals.h"
#include "FB_Themes.h"
#include "FB_TileLayer.h"
#include "FB_World.h"

namespace {

struct Placement {
    int32_t type, x, y, var1;
};

// One level; a width of 0 keeps the world's start-up level as it is.
struct LevelSource {
    const char* folder;
    const char* fileName;
    int32_t theme;
    int32_t mode;
    int32_t width, height, clipLevel;
    double exitX, exitY;
    std::vector<Placement> placements;
};

const int32_t START_THEME = 4;

// Codes of the tile table used here: the water backdrop, sky tiles, the animated surface,
// sand and the rock bed.
const int16_t TILE_WATER_BACKDROP = 2;
const int16_t TILE_SKY_FIRST = 209;
const int16_t TILE_SURFACE = 1;
const int16_t TILE_SAND = 3;
const int16_t TILE_ROCK = 81;

void fillLayer(FB_TileLayer* layer, int16_t code)
{
    for (int32_t row = 0; row < layer->getRows(); ++row)
        for (int32_t column = 0; column < layer->getColumns(); ++column)
            layer->setTile(column, row, code);
}

// A basin: rock walls and floor (full collision), a sand bank, water below the water line
// with its surface row, sky above it, and the water backdrop behind.
void buildBasin(const LevelSource& s)
{
    FB_World::setLevelSize(s.width, s.height);
    FB_World::setClipLevel(s.clipLevel);
    FB_World::setBoundLeft(0);
    FB_World::setBoundRight(s.width);
    FB_World::setBoundTop(0);
    FB_World::setBoundBottom(s.height);
    fillLayer(FB_World::getLayer(FB_LAYER_BACK_WATER), TILE_WATER_BACKDROP);
    FB_TileLayer* sky = FB_World::getLayer(FB_LAYER_BACK_AIR);
    const int32_t surfaceRow = s.clipLevel / 64;
    for (int32_t row = 0; row < surfaceRow && row < sky->getRows(); ++row)
        for (int32_t column = 0; column < sky->getColumns(); ++column)
            sky->setTile(column, row, static_cast<int16_t>(TILE_SKY_FIRST + (column + row) % 4));
    FB_TileLayer* front = FB_World::getLayer(FB_LAYER_FRONT1);
    FB_ByteGrid* collision = FB_World::getCollisionGrid();
    FB_ByteGrid* substance = FB_World::getSubstanceGrid();
    const int32_t lastRow = collision->rows - 1, lastColumn = collision->columns - 1;
    for (int32_t row = 0; row <= lastRow; ++row) {
        for (int32_t column = 0; column <= lastColumn; ++column) {
            const bool wall = column == 0 || row == lastRow || column == lastColumn;
            const bool bank = !wall && row == lastRow - 1 && column >= 3 && column <= 6;
            int16_t code = wall ? TILE_ROCK : bank ? TILE_SAND : row == surfaceRow ? TILE_SURFACE : 0;
            front->setTile(column, row, code);
            collision->set(column, row, wall || bank ? 1 : 0);
            substance->set(column, row, row < surfaceRow ? 1 : row == surfaceRow ? 2 : 0);
        }
    }
}

bool writeLevel(const std::string& dataDir, const LevelSource& s)
{
    FB_World::init();
    FB_PlacementList::clear();
    FB_Themes::selectTheme(s.theme);
    FB_GameMode::setMode(s.mode);
    FB_Medals::setDefaults();
    FB_RaceGoals::setDefaults();
    FB_LevelGoal::setExitPoint(s.exitX, s.exitY);
    if (s.width > 0)
        buildBasin(s);
    for (const Placement& p : s.placements) {
        FB_PlacementList::add(p.type, p.x, p.y);
        FB_PlacementList::get(FB_PlacementList::count() - 1)->vars[0] = p.var1;
    }
    const std::string folder = dataDir + "/" + s.folder;
    const std::string path = folder + "/" + s.fileName;
    if (!bakeMakeDirs(folder.c_str()) || !FB_LevelFile::write(path.c_str())) {
        fprintf(stderr, "bake: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

bool bakeLevels(const char* dataFolder)
{
    // The game's file layer reads relative paths against its base folder, not the working one.
    char absolute[PATH_MAX];
    if (!realpath(dataFolder, absolute)) {
        fprintf(stderr, "bake: cannot resolve %s\n", dataFolder);
        return false;
    }
    const std::string dataDir = absolute;
    // Index 4 is what start-up selects; the sheets are not loaded here, only the number counts.
    FB_Themes::selectTheme(START_THEME);
    const std::vector<LevelSource> sources = {
        // The editor's start map: the world's start-up level, untouched.
        {"levels", "default.lvl", START_THEME, FB_MODE_ACTION, 0, 0, 0, 0, 0, {}},
        {"levels", "01 First Dive.lvl", 0, FB_MODE_ACTION, 1600, 1200, 320, 1400, 900,
         {{0, 200, 700, 0}, {5, 700, 800, 0}, {18, 900, 1080, 2}, {6, 1000, 1080, 0}}},
        {"stuntlevels", "01 Stunt Bay.lvl", 1, FB_MODE_STUNT, 1600, 1200, 448, 0, 0,
         {{0, 400, 800, 0}, {18, 1200, 1080, 0}}},
        {"racelevels", "01 Hoop Run.lvl", 2, FB_MODE_RACE, 1600, 1200, 320, 0, 0,
         {{0, 200, 800, 0}, {24, 600, 800, 0}, {24, 1000, 700, 0}, {24, 1400, 800, 0}}},
    };
    for (const LevelSource& s : sources) {
        if (!writeLevel(dataDir, s))
            return false;
    }
    FB_PlacementList::clear();
    FB_World::shutdown();
    return true;
}
