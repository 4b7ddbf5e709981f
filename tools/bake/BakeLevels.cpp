// Levels: the editor's start map "levels/default.lvl" (a small ready map from
// tools/bake/levels/default.txt, so the editor opens on sky, water and a floor) and the built-in
// levels, each read from its source in tools/bake/levels/<category>/, painted with the editor's
// own auto-tiling and auto-collision rules and written with the game's own level writer, so the
// files are exactly what the editor would save.
#include "Bake.h"
#include "BakeLevelSource.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "FB_AutoTile.h"
#include "FB_BrushTable.h"
#include "FB_ByteGrid.h"
#include "FB_EntityPlacement.h"
#include "FB_GameMode.h"
#include "FB_LevelFile.h"
#include "FB_LevelGoal.h"
#include "FB_Medals.h"
#include "FB_PlacementList.h"
#include "FB_RaceGoals.h"
#include "FB_Themes.h"
#include "FB_TileBrush.h"
#include "FB_TileLayer.h"
#include "FB_World.h"

#ifndef FINBOLT_LEVEL_SOURCES
#define FINBOLT_LEVEL_SOURCES "tools/bake/levels"
#endif

namespace {

const int32_t CELL = 64;
const int32_t FLOOR_DROP = 34;
// Entity types of the ground guns (the level modules name only the ornament).
const int32_t TYPE_TURRET = 6;
const int32_t TYPE_AUTO_GUN = 9;

bool standsOnFloor(int32_t type)
{
    return type == TYPE_TURRET || type == TYPE_AUTO_GUN || type == FB_ENTITY_ORNAMENT;
}

// Brushes of the table painted here: water surface, and the fill of each terrain group.
const int32_t BRUSH_SURFACE = 1;
const int32_t GROUP_FILL_BRUSH[6] = {0, 3, 23, 36, 69, 82};

// Back-water codes (sky sheet frames 0-6, plain and mirrored): three rows of light from the
// surface down, open deep water, the far sea floor's shapes, and the floor's shadow below them.
const int16_t BACK_BAND[3] = {67, 69, 71};
const int16_t BACK_DEEP[2] = {73, 74};
const int16_t BACK_SHAPES[4] = {75, 77, 76, 78};
const int16_t BACK_FLOOR[2] = {79, 80};
// Sky codes: the open sky, three rows down toward the horizon, a row of clouds, the horizon.
const int16_t SKY_TOP = 209;
const int16_t SKY_BAND[3] = {210, 211, 212};
const int16_t SKY_CLOUDS[2] = {213, 214};
const int16_t SKY_HORIZON[2] = {215, 216};

struct Category {
    const char* sourceFolder;
    const char* levelFolder;
    int32_t mode;
};

const Category CATEGORIES[3] = {
    {"action", "levels", FB_MODE_ACTION}, {"stunt", "stuntlevels", FB_MODE_STUNT}, {"race", "racelevels", FB_MODE_RACE}};

bool readText(const std::string& path, std::string& out)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buf[8192];
    size_t n;
    out.clear();
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        out.append(buf, n);
    const bool ok = !ferror(f);
    fclose(f);
    return ok;
}

// The ".txt" names of a folder in byte order, which is play order. A ".txt" name without its
// two-digit number and dash is refused rather than left out unseen.
bool listSources(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    DIR* d = opendir(folder.c_str());
    if (!d) {
        fprintf(stderr, "bake: cannot list %s\n", folder.c_str());
        return false;
    }
    bool ok = true;
    while (dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (n.size() <= 4 || n.compare(n.size() - 4, 4, ".txt") != 0)
            continue;
        if (n.size() > 7 && n[0] >= '0' && n[0] <= '9' && n[1] >= '0' && n[1] <= '9' && n[2] == '-') {
            names.push_back(n);
        } else {
            fprintf(stderr, "%s/%s:1: a level source is named NN-words.txt\n", folder.c_str(), n.c_str());
            ok = false;
        }
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return ok;
}

void fillBackWater(FB_TileLayer* layer)
{
    for (int32_t row = 0; row < layer->getRows(); ++row)
        for (int32_t column = 0; column < layer->getColumns(); ++column) {
            // plain and mirrored copies mixed, so the specks in them make no lattice
            const int32_t mirror = (column * 5 + row * 3 + column / 3) % 2;
            int16_t code = BACK_DEEP[mirror];
            if (row < 3)
                code = BACK_BAND[row];
            else if (row == 7)
                code = BACK_SHAPES[(column * 7 + 3) % 4];
            else if (row > 7)
                code = BACK_FLOOR[mirror];
            layer->setTile(column, row, code);
        }
}

// The sky from the top down to the surface row, whose top half still shows above the water.
void fillSky(FB_TileLayer* layer, int32_t waterRow)
{
    for (int32_t row = 0; row <= waterRow && row < layer->getRows(); ++row)
        for (int32_t column = 0; column < layer->getColumns(); ++column) {
            const int32_t fromSurface = waterRow - row;
            int16_t code = SKY_TOP;
            if (fromSurface == 0)
                code = SKY_HORIZON[column % 2];
            else if (fromSurface == 1)
                code = SKY_CLOUDS[(column / 2 + column) % 2];
            else if (fromSurface <= 4)
                code = SKY_BAND[4 - fromSurface];
            layer->setTile(column, row, code);
        }
}

bool buildLevel(const BakeLevelSource& s, const std::vector<FB_TileBrush*>& brushes, unsigned seed)
{
    FB_World::init();
    FB_PlacementList::clear();
    FB_Themes::selectTheme(s.theme);
    FB_GameMode::setMode(s.mode);
    FB_Medals::setDefaults();
    FB_RaceGoals::setDefaults();
    if (s.mode == FB_MODE_STUNT) {
        FB_Medals::setBronzeScore(s.medalScores[0]);
        FB_Medals::setSilverScore(s.medalScores[1]);
        FB_Medals::setGoldScore(s.medalScores[2]);
        FB_Medals::setTimeLimit(s.timeLimit);
    }
    if (s.mode == FB_MODE_RACE) {
        FB_RaceGoals::setBronzeTime(s.raceTimes[0]);
        FB_RaceGoals::setSilverTime(s.raceTimes[1]);
        FB_RaceGoals::setGoldTime(s.raceTimes[2]);
    }
    if (s.exitColumn >= 0)
        FB_LevelGoal::setExitPoint(s.exitColumn * CELL + CELL / 2, s.exitRow * CELL + CELL / 2);
    else
        FB_LevelGoal::setExitPoint(0, 0);

    const int32_t width = s.columns * CELL, height = s.rows * CELL;
    FB_World::setLevelSize(width, height);
    FB_World::setClipLevel(s.waterRow * CELL + CELL / 2);
    FB_World::setBoundLeft(0);
    FB_World::setBoundRight(width);
    FB_World::setBoundTop(0);
    FB_World::setBoundBottom(height);
    fillBackWater(FB_World::getLayer(FB_LAYER_BACK_WATER));
    fillSky(FB_World::getLayer(FB_LAYER_BACK_AIR), s.waterRow);

    FB_ByteGrid* substance = FB_World::getSubstanceGrid();
    for (int32_t row = 0; row < substance->rows; ++row)
        for (int32_t column = 0; column < substance->columns; ++column)
            substance->set(column, row,
                           row < s.waterRow    ? FB_SUBSTANCE_AIR
                           : row == s.waterRow ? FB_SUBSTANCE_TRANSITION
                                               : FB_SUBSTANCE_WATER);

    // Painted as a designer would in the editor with both switches on: the water surface on
    // "Front 1" first, then every terrain cell's fill on "Front 2" (drawn over the surface, so
    // the waves end behind the shore), row by row, each one re-piecing its neighbours and
    // setting their collision.
    srand(seed);
    const FB_AutoTile::Rules rules{&brushes, true, true};
    FB_TileLayer* surface = FB_World::getLayer(FB_LAYER_FRONT1);
    FB_TileLayer* terrain = FB_World::getLayer(FB_LAYER_FRONT2);
    for (int32_t column = 0; column < s.columns; ++column)
        if (s.cells[s.waterRow][column] == '.')
            FB_AutoTile::paintTile(rules, column, s.waterRow, brushes[BRUSH_SURFACE], surface);
    for (int32_t row = 0; row < s.rows; ++row)
        for (int32_t column = 0; column < s.columns; ++column)
            if (const int32_t g = bakeTerrainGroup(s.cells[row][column]))
                FB_AutoTile::paintTile(rules, column, row, brushes[GROUP_FILL_BRUSH[g]], terrain);

    for (const BakeLevelPlacement& p : s.placements) {
        // Ornaments, turrets and auto guns stand on the ground: they are set down onto the floor
        // whose edge pieces fill the lower half of the cell below.
        const int32_t down = standsOnFloor(p.type) ? FLOOR_DROP : 0;
        FB_PlacementList::add(p.type, p.column * CELL + CELL / 2, p.row * CELL + CELL / 2 + down);
        FB_EntityPlacement* e = FB_PlacementList::get(FB_PlacementList::count() - 1);
        for (int i = 0; i < 4; ++i)
            e->vars[i] = p.vars[i];
    }
    return true;
}

// A level renamed or removed in its source would otherwise stay listed from an earlier bake into
// the same build folder: every ".lvl" there that this bake did not write goes, but the editor's
// start map.
void removeStaleLevels(const std::string& folder, const std::vector<std::string>& written)
{
    DIR* d = opendir(folder.c_str());
    if (!d)
        return;
    std::vector<std::string> stale;
    while (dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ".lvl") == 0 && n != "default.lvl" &&
            std::find(written.begin(), written.end(), n) == written.end())
            stale.push_back(n);
    }
    closedir(d);
    for (const std::string& n : stale)
        if (unlink((folder + "/" + n).c_str()) != 0)
            fprintf(stderr, "bake: cannot remove the stale level %s/%s\n", folder.c_str(), n.c_str());
}

// A source file read and checked: its mode must be the folder's.
bool readSource(const std::string& path, int32_t mode, const char* folderName, BakeLevelSource& s)
{
    std::string text, error;
    if (!readText(path, text)) {
        fprintf(stderr, "bake: cannot read %s\n", path.c_str());
        return false;
    }
    if (!bakeParseLevelSource(text, path, s, error)) {
        fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    if (s.mode != mode) {
        fprintf(stderr, "%s:1: a %s level in the %s folder\n", path.c_str(), s.mode == 0 ? "action" : s.mode == 1 ? "stunt" : "race",
                folderName);
        return false;
    }
    return true;
}

bool writeLevel(const BakeLevelSource& s, const std::vector<FB_TileBrush*>& brushes, unsigned seed, const std::string& out)
{
    if (!buildLevel(s, brushes, seed) || !FB_LevelFile::write(out.c_str())) {
        fprintf(stderr, "bake: cannot write %s\n", out.c_str());
        return false;
    }
    return true;
}

bool writeCategory(const std::string& dataDir, const Category& cat, const std::vector<FB_TileBrush*>& brushes)
{
    const std::string sourceDir = std::string(FINBOLT_LEVEL_SOURCES) + "/" + cat.sourceFolder;
    const std::string folder = dataDir + "/" + cat.levelFolder;
    if (!bakeMakeDirs(folder.c_str()))
        return false;
    std::vector<std::string> names;
    if (!listSources(sourceDir, names))
        return false;
    if (names.empty()) {
        fprintf(stderr, "bake: no level sources in %s\n", sourceDir.c_str());
        return false;
    }
    unsigned seed = 1;
    std::vector<std::string> written;
    for (const std::string& name : names) {
        BakeLevelSource s;
        if (!readSource(sourceDir + "/" + name, cat.mode, cat.sourceFolder, s))
            return false;
        const std::string file = name.substr(0, 2) + "." + s.title + ".lvl";
        if (!writeLevel(s, brushes, seed++ * 7919u, folder + "/" + file))
            return false;
        written.push_back(file);
    }
    removeStaleLevels(folder, written);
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
    std::vector<FB_TileBrush*> brushes;
    FB_BrushTable::build(brushes);
    // The editor's start map, painted like the levels but never listed.
    const std::string levels = dataDir + "/levels";
    BakeLevelSource start;
    bool ok = bakeMakeDirs(levels.c_str()) &&
              readSource(std::string(FINBOLT_LEVEL_SOURCES) + "/default.txt", FB_MODE_ACTION, "levels", start) &&
              writeLevel(start, brushes, 1u, levels + "/default.lvl");
    for (const Category& cat : CATEGORIES)
        ok = ok && writeCategory(dataDir, cat, brushes);
    for (FB_TileBrush* b : brushes)
        delete b;
    FB_PlacementList::clear();
    FB_World::shutdown();
    return ok;
}
