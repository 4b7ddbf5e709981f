// FB_LevelFile: one reader and one writer over the binary file primitives. The reader fills
// a LevelData of its own and commits it only after the last check.
#include "FB_LevelFile.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "FB_BinaryFile.h"
#include "FB_ByteGrid.h"
#include "FB_GameMode.h"
#include "FB_LevelGoal.h"
#include "FB_LevelHooks.h"
#include "FB_Medals.h"
#include "FB_PlacementList.h"
#include "FB_RaceGoals.h"
#include "FB_Themes.h"
#include "FB_TileGrid.h"
#include "FB_TileLayer.h"
#include "FB_World.h"
#include "ZLog.h"

namespace {

// The highest theme index accepted on reading and written on saving.
const int32_t MAX_THEME = 4;
// Tile codes must lie in 0..300.
const int32_t MAX_TILE_CODE = 300;
// The highest collision shape byte accepted.
const int32_t MAX_SHAPE = 13;
// The highest substance byte accepted.
const int32_t MAX_SUBSTANCE = 2;
// The back layers are widened to this many columns (and their rows continued) on reading.
const int32_t BACK_LAYER_MIN_COLUMNS = 18;

// The version of the last read or write. A write always resets it to 1.
int32_t g_version = 1;

// The staging copy that readAll fills. Nothing global changes until commitMap and commitGoals copy
// it out.
struct LevelData {
    int32_t version = 0;
    int32_t theme = 0;
    std::unique_ptr<FB_TileGrid> layers[FB_LAYER_COUNT];
    double aboveLines[FB_LAYER_COUNT] = {};
    double belowLines[FB_LAYER_COUNT] = {};
    std::unique_ptr<FB_ByteGrid> collision, substance;
    double width = 0, height = 0, clipLevel = 0;
    int32_t bounds[4] = {};
    std::vector<FB_EntityPlacement> placements;
    double exitX = 0, exitY = 0;
    // These defaults survive for version 0 files, because readGoals returns before reading the
    // parts they stand for.
    double raceTimes[3] = {20.0, 18.0, 17.0};
    int32_t stuntScores[3] = {1000, 2000, 3000};
    double timeLimit = 60.0;
    int32_t mode = FB_MODE_ACTION;
};

// One line per refused file: the first reason found.
bool refuse(const char* path, const char* why)
{
    // Always returns false, so a caller can return it directly as its failure result.
    ZLog::write("Level: cannot load %s (%s), ERROR", path, why);
    return false;
}

bool isFinite(double v) { return std::isfinite(v); }
// Negative lines pass as long as their magnitude stays within FB_MAX_LEVEL_SIDE.
bool isSaneLine(double v) { return isFinite(v) && std::fabs(v) <= FB_MAX_LEVEL_SIDE; }

bool readTiles(std::unique_ptr<FB_TileGrid>& out, int32_t minColumns)
{
    FB_TileGrid* grid = nullptr;
    // Whatever grid is left after a failed read is deleted here. On success, out takes ownership.
    if (!FB_BinaryFile::readTileGrid(grid, minColumns)) {
        delete grid;
        return false;
    }
    out.reset(grid);
    return true;
}

bool readBytes(std::unique_ptr<FB_ByteGrid>& out)
{
    FB_ByteGrid* grid = nullptr;
    if (!FB_BinaryFile::readByteGrid(grid)) {
        delete grid;
        return false;
    }
    out.reset(grid);
    return true;
}

bool tilesInRange(const FB_TileGrid& grid)
{
    for (int16_t code : grid.cells) {
        // Codes are int16, so each cell is checked against both 0 and 300.
        if (code < 0 || code > MAX_TILE_CODE)
            return false;
    }
    return true;
}

bool bytesAtMost(const FB_ByteGrid& grid, uint8_t highest)
{
    for (uint8_t v : grid.cells) {
        if (v > highest)
            return false;
    }
    return true;
}

bool readLayers(const char* path, LevelData& d)
{
    // Reads each layer's grid and then its two lines, checking them all before moving on to the
    // next layer.
    for (int32_t i = 0; i < FB_LAYER_COUNT; ++i) {
        // Layers up to FB_LAYER_BACK_AIR ask for at least 18 columns, and the others pass -1.
        const int32_t minColumns = i <= FB_LAYER_BACK_AIR ? BACK_LAYER_MIN_COLUMNS : -1;
        if (!readTiles(d.layers[i], minColumns) || !FB_BinaryFile::readDouble(d.aboveLines[i]) ||
            !FB_BinaryFile::readDouble(d.belowLines[i]))
            return refuse(path, "layer");
        if (!tilesInRange(*d.layers[i]))
            return refuse(path, "tile code");
        if (!isSaneLine(d.aboveLines[i]) || !isSaneLine(d.belowLines[i]))
            return refuse(path, "layer line");
    }
    return true;
}

// A bound into 0 .. the level side (whole pixels).
void clampToSide(int32_t& bound, double side)
{
    // Truncates the side. For example, a side of 800.7 gives last 800, so a bound of 900 becomes
    // 800 and a bound of -5 becomes 0.
    const int32_t last = static_cast<int32_t>(side);
    if (bound < 0)
        bound = 0;
    if (bound > last)
        bound = last;
}

bool readMapGrids(const char* path, LevelData& d)
{
    // The collision grid comes before the substance grid, matching the order the writer uses.
    if (!readBytes(d.collision) || !readBytes(d.substance))
        return refuse(path, "grid");
    if (!bytesAtMost(*d.collision, MAX_SHAPE))
        return refuse(path, "collision shape");
    if (!bytesAtMost(*d.substance, MAX_SUBSTANCE))
        return refuse(path, "substance");
    if (!FB_BinaryFile::readDouble(d.width) || !FB_BinaryFile::readDouble(d.height) ||
        !FB_BinaryFile::readDouble(d.clipLevel))
        return refuse(path, "size");
    // Size checks come before the bounds are read, because the clamps below depend on the width
    // and height.
    if (!isFinite(d.width) || !isFinite(d.height) || d.width < FB_MIN_LEVEL_WIDTH ||
        d.height < FB_MIN_LEVEL_HEIGHT || d.width > FB_MAX_LEVEL_SIDE || d.height > FB_MAX_LEVEL_SIDE)
        return refuse(path, "level size");
    if (!isFinite(d.clipLevel) || d.clipLevel < 0 || d.clipLevel > FB_MAX_LEVEL_SIDE)
        return refuse(path, "clip level");
    // Reads four ints in the order left, right, top, bottom.
    for (int32_t& bound : d.bounds) {
        if (!FB_BinaryFile::readInt(bound))
            return refuse(path, "bounds");
    }
    // Bounds beyond the level only ask for more than there is, so they are brought to its
    // edges. Inverted ones stay as stored: the camera takes the right and bottom bound last.
    clampToSide(d.bounds[0], d.width);
    clampToSide(d.bounds[1], d.width);
    clampToSide(d.bounds[2], d.height);
    clampToSide(d.bounds[3], d.height);
    return true;
}

bool readPlacements(const char* path, LevelData& d)
{
    int32_t count = 0;
    if (!FB_BinaryFile::readCount(count))
        return refuse(path, "placement count");
    // Caps the count at the bytes left divided by 56 per placement. For example, 560 bytes left
    // allow at most 10, so a damaged count cannot force a huge resize.
    if (count < 0 || count > FB_BinaryFile::bytesLeft() / FB_EntityPlacement::FILE_BYTES)
        return refuse(path, "placement count");
    // Default placements are made first and then overwritten value by value.
    d.placements.resize(static_cast<size_t>(count));
    for (FB_EntityPlacement& p : d.placements) {
        for (int32_t i = 0; i < FB_EntityPlacement::VALUE_COUNT; ++i) {
            int32_t v = 0;
            if (!FB_BinaryFile::readInt(v))
                return refuse(path, "placement");
            // The file order is exactly the setValue index order.
            p.setValue(i, v);
        }
    }
    return true;
}

bool readGoals(const char* path, LevelData& d)
{
    if (!FB_BinaryFile::readDouble(d.exitX) || !FB_BinaryFile::readDouble(d.exitY))
        return refuse(path, "exit point");
    if (!isFinite(d.exitX) || !isFinite(d.exitY))
        return refuse(path, "exit point");
    // A file with version 0 or below stops after the exit point and keeps the defaults from
    // LevelData.
    if (d.version <= 0)
        return true;
    for (double& t : d.raceTimes) {
        if (!FB_BinaryFile::readDouble(t) || !isFinite(t))
            return refuse(path, "race times");
    }
    for (int32_t& s : d.stuntScores) {
        if (!FB_BinaryFile::readInt(s))
            return refuse(path, "stunt scores");
    }
    if (!FB_BinaryFile::readDouble(d.timeLimit) || !isFinite(d.timeLimit))
        return refuse(path, "time limit");
    // The mode must be 0-2. Any other value refuses the whole file.
    if (!FB_BinaryFile::readInt(d.mode) || !FB_GameMode::isValidMode(d.mode))
        return refuse(path, "game mode");
    return true;
}

bool readAll(const char* path, LevelData& d)
{
    if (!FB_BinaryFile::openRead(path)) {
        // What really failed: a file that is there may still not open (rights, a folder).
        int err = errno;
        // EINVAL is reported as "not a regular file". Any other errno gets its strerror text.
        return refuse(path, err == EINVAL ? "not a regular file" : std::strerror(err));
    }
    bool ok = FB_BinaryFile::readInt(d.version) && FB_BinaryFile::readInt(d.theme);
    // Logs the header failure while ok stays false, so the short-circuit below reads no further
    // part.
    if (!ok)
        refuse(path, "header");
    else if (d.theme < 0 || d.theme > MAX_THEME)
        ok = refuse(path, "theme");
    // The first failing part stops the reading, so each refused file logs exactly one line.
    ok = ok && readLayers(path, d) && readMapGrids(path, d) && readPlacements(path, d) && readGoals(path, d);
    // Runs whether the reading succeeded or not.
    FB_BinaryFile::closeRead();
    return ok;
}

// The stored grid's cells where both grids have them, empty cells elsewhere.
void copyTiles(FB_TileLayer& layer, const FB_TileGrid& stored)
{
    // The live layer keeps its own size. For example, a stored 20x10 grid copied into a live 18x12
    // layer loses columns 18-19, and rows 10-11 become 0.
    for (int32_t row = 0; row < layer.getRows(); ++row) {
        for (int32_t column = 0; column < layer.getColumns(); ++column) {
            const bool inside = column < stored.columns && row < stored.rows;
            layer.setTile(column, row, inside ? stored.get(column, row) : 0);
        }
    }
}

// The same copy rule as copyTiles, applied to byte grids.
void copyBytes(FB_ByteGrid& target, const FB_ByteGrid& stored)
{
    for (int32_t row = 0; row < target.rows; ++row) {
        for (int32_t column = 0; column < target.columns; ++column) {
            const bool inside = column < stored.columns && row < stored.rows;
            target.set(column, row, inside ? stored.get(column, row) : 0);
        }
    }
}

void commitMap(LevelData& d)
{
    // The theme and level size are set before any layer, grid or bound is filled.
    FB_Themes::selectTheme(d.theme);
    FB_World::setLevelSize(d.width, d.height);
    // The clip level and every layer's lines as stored: a level may cut any layer, or none.
    FB_World::setStoredClipLevel(d.clipLevel);
    for (int32_t i = 0; i < FB_LAYER_COUNT; ++i) {
        FB_TileLayer* layer = FB_World::getLayer(i);
        // A layer the world lacks is skipped, and its stored grid is dropped.
        if (!layer)
            continue;
        copyTiles(*layer, *d.layers[i]);
        layer->setLines(d.aboveLines[i], d.belowLines[i]);
    }
    if (FB_World::getCollisionGrid())
        copyBytes(*FB_World::getCollisionGrid(), *d.collision);
    if (FB_World::getSubstanceGrid())
        copyBytes(*FB_World::getSubstanceGrid(), *d.substance);
    FB_World::setBoundLeft(d.bounds[0]);
    FB_World::setBoundRight(d.bounds[1]);
    FB_World::setBoundTop(d.bounds[2]);
    FB_World::setBoundBottom(d.bounds[3]);
    // The placements are replaced before the hook and before commitGoals, which counts hoops from
    // the new list.
    FB_PlacementList::replaceAll(d.placements);
    const FB_LevelHooks& hooks = FB_LevelHooksStore::get();
    if (hooks.resizeEntityGrid)
        hooks.resizeEntityGrid(d.width, d.height);
    // The map is marked loaded only after everything above is in place.
    FB_World::setMapLoaded();
}

void commitGoals(const LevelData& d)
{
    FB_LevelGoal::onLevelLoaded(d.exitX, d.exitY);
    FB_RaceGoals::setBronzeTime(d.raceTimes[0]);
    FB_RaceGoals::setSilverTime(d.raceTimes[1]);
    FB_RaceGoals::setGoldTime(d.raceTimes[2]);
    // Race levels need every hoop placed in the file.
    FB_RaceGoals::setRequiredHoops(FB_PlacementList::countHoops());
    FB_Medals::setBronzeScore(d.stuntScores[0]);
    FB_Medals::setSilverScore(d.stuntScores[1]);
    FB_Medals::setGoldScore(d.stuntScores[2]);
    FB_Medals::setTimeLimit(d.timeLimit);
    FB_GameMode::setMode(d.mode);
}

void writePlacements()
{
    // Drops the outside placements first, so the count written matches the entries that follow.
    FB_PlacementList::removeOutsideLevel();
    FB_BinaryFile::writeCount(FB_PlacementList::count());
    for (int32_t i = 0; i < FB_PlacementList::count(); ++i) {
        const FB_EntityPlacement* p = FB_PlacementList::get(i);
        for (int32_t v = 0; v < FB_EntityPlacement::VALUE_COUNT; ++v)
            FB_BinaryFile::writeInt(p->getValue(v));
    }
}

void writeGoals()
{
    // Written in readGoals' order. The version-1 parts are always written.
    FB_BinaryFile::writeDouble(FB_LevelGoal::getExitX());
    FB_BinaryFile::writeDouble(FB_LevelGoal::getExitY());
    FB_BinaryFile::writeDouble(FB_RaceGoals::getBronzeTime());
    FB_BinaryFile::writeDouble(FB_RaceGoals::getSilverTime());
    FB_BinaryFile::writeDouble(FB_RaceGoals::getGoldTime());
    FB_BinaryFile::writeInt(FB_Medals::getBronzeScore());
    FB_BinaryFile::writeInt(FB_Medals::getSilverScore());
    FB_BinaryFile::writeInt(FB_Medals::getGoldScore());
    FB_BinaryFile::writeDouble(FB_Medals::getTimeLimit());
    FB_BinaryFile::writeInt(FB_GameMode::getMode());
}

} // namespace

namespace FB_LevelFile {

int32_t getFileVersion() { return g_version; }

bool check(const char* path)
{
    LevelData d;
    // Runs the full reader into a throwaway copy, leaving the world untouched.
    return readAll(path, d);
}

bool read(const char* path)
{
    LevelData d;
    if (!readAll(path, d))
        return false;
    // The version changes only after a successful read.
    g_version = d.version;
    commitMap(d);
    commitGoals(d);
    return true;
}

bool write(const char* path)
{
    // Never through a link: one planted in the custom folder would carry the level out of it.
    const bool opened = FB_BinaryFile::openWrite(path, FB_BinaryFile::REPLACE_LINK);
    // Set to 1 even when the open fails.
    g_version = 1;
    if (opened) {
        const int32_t theme = FB_Themes::getTheme();
        FB_BinaryFile::writeInt(g_version);
        // Before the first theme is chosen (the baker) the start-up theme's fallback, 0.
        FB_BinaryFile::writeInt(theme >= 0 && theme <= MAX_THEME ? theme : 0);
        // Each layer is saved in index order, the order readLayers expects.
        for (int32_t i = 0; i < FB_LAYER_COUNT; ++i)
            FB_World::getLayer(i)->save();
        FB_BinaryFile::writeByteGrid(*FB_World::getCollisionGrid());
        FB_BinaryFile::writeByteGrid(*FB_World::getSubstanceGrid());
        FB_BinaryFile::writeDouble(FB_World::getExactLevelWidth());
        FB_BinaryFile::writeDouble(FB_World::getExactLevelHeight());
        FB_BinaryFile::writeDouble(FB_World::getExactClipLevel());
        FB_BinaryFile::writeInt(FB_World::getBoundLeft());
        FB_BinaryFile::writeInt(FB_World::getBoundRight());
        FB_BinaryFile::writeInt(FB_World::getBoundTop());
        FB_BinaryFile::writeInt(FB_World::getBoundBottom());
        writePlacements();
        writeGoals();
    }
    // closeWrite also settles a failed open; the answer is the write's.
    const bool written = FB_BinaryFile::closeWrite();
    if (!written)
        ZLog::write("Level: cannot write %s, ERROR", path);
    // Succeeds only when the file both opened and closed well.
    return opened && written;
}

} // namespace FB_LevelFile
