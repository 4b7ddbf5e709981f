// Levels: the editor's start map "levels/default.lvl" (10000 x 5000, empty) and one small
// level of each built-in category, each described here in code and written with the game's
// own level writer, so the files are exactly what the game itself would save.
#include "Bake.h"

#include <cstdio>
#include <string>
#include <vector>

#include "FB_ByteGrid.h"
#include "FB_GameMode.h"
#include "FB_LevelFile.h"
#include "FB_LevelGoal.h"
#include "FB_Medals.h"
#include "FB_PlacementList.h"
#include "FB_RaceGoals.h"
#include "FB_SpriteBank.h"
#include "FB_Themes.h"
#include "FB_TileLayer.h"
#include "FB_TileTable.h"
#include "FB_World.h"

namespace {

struct Placement {
    int32_t type, x, y, var1;
};

// One small level: a basin of rock under a sky row, water below the water line.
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

// The first still, unturned code of a tile-set sheet, 0 when there is none.
int16_t firstCodeOfSheet(int32_t sheet)
{
    for (int32_t code = 1; code <= 300; ++code) {
        FB_TileSpec spec;
        if (FB_TileTable::describe(code, spec) && spec.sheet == sheet && spec.animationSeconds == 0 &&
            spec.rotation == 0 && !spec.flipX)
            return static_cast<int16_t>(code);
    }
    return 0;
}

// Rock walls and floor (full collision), water below the water line with its surface row,
// and the sky pair along the back air layer's top row.
void buildBasin(const LevelSource& s, int16_t rock)
{
    FB_World::setLevelSize(s.width, s.height);
    FB_World::setClipLevel(s.clipLevel);
    FB_World::setBoundLeft(0);
    FB_World::setBoundRight(s.width);
    FB_World::setBoundTop(0);
    FB_World::setBoundBottom(s.height);
    FB_TileLayer* front = FB_World::getLayer(FB_LAYER_FRONT1);
    FB_ByteGrid* collision = FB_World::getCollisionGrid();
    FB_ByteGrid* substance = FB_World::getSubstanceGrid();
    const int32_t surfaceRow = s.clipLevel / 64;
    for (int32_t row = 0; row < collision->rows; ++row) {
        for (int32_t column = 0; column < collision->columns; ++column) {
            const bool wall = column == 0 || row == collision->rows - 1 || column == collision->columns - 1;
            front->setTile(column, row, wall ? rock : 0);
            collision->set(column, row, wall ? 1 : 0);
            substance->set(column, row, row < surfaceRow ? 1 : row == surfaceRow ? 2 : 0);
        }
    }
    FB_TileLayer* sky = FB_World::getLayer(FB_LAYER_BACK_AIR);
    for (int32_t column = 0; column < sky->getColumns(); ++column)
        sky->setTile(column, 0, column % 2 == 0 ? 215 : 214);
}

bool writeLevel(const std::string& dataDir, const LevelSource& s, int16_t rock)
{
    FB_World::init();
    FB_PlacementList::clear();
    FB_Themes::selectTheme(s.theme);
    FB_GameMode::setMode(s.mode);
    FB_Medals::setDefaults();
    FB_RaceGoals::setDefaults();
    FB_LevelGoal::setExitPoint(s.exitX, s.exitY);
    if (s.width > 0)
        buildBasin(s, rock);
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

bool bakeLevels(const char* dataDir)
{
    // Index 4 is what start-up selects; the sheets are not loaded here, only the number counts.
    FB_Themes::selectTheme(START_THEME);
    const int16_t rock = firstCodeOfSheet(FB_SHEET_ROCK);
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
        if (!writeLevel(dataDir, s, rock))
            return false;
    }
    FB_PlacementList::clear();
    FB_World::shutdown();
    return true;
}
