// FB_World: the loaded level's map, its queries and its drawing.
#include "FB_World.h"

#include <cmath>
#include <vector>

#include "FB_ByteGrid.h"
#include "FB_CollisionShape.h"
#include "FB_GameScreen.h"
#include "FB_TileBatch.h"
#include "FB_TileDef.h"
#include "FB_TileLayer.h"
#include "FB_TileTable.h"
#include "FB_Utils.h"
#include "ZGraphic.h"
#include "ZLog.h"

namespace {

const double DEFAULT_WIDTH = 10000.0;
const double DEFAULT_HEIGHT = 5000.0;
const double DEFAULT_CLIP_LEVEL = 1500.0;
// Returned as they are by getWaterDrag and getAirDrag.
const double WATER_DRAG = 0.01;
const double AIR_DRAG = 0.001;
const double GRAVITY = 800.0;
// Indices of the cheats the gravity honours.
const int32_t CHEAT_LOW_GRAVITY = 5;
// Passed to the cheat hook; getGravity checks low gravity first.
const int32_t CHEAT_HIGH_GRAVITY = 6;
// The overlays cover one screen of cells like a layer with parallax 1.
const int32_t VIEW_COLUMNS = 14;
// From the camera's cell, 14 x 64 = 896 by 11 x 64 = 704 pixels of cells.
const int32_t VIEW_ROWS = 11;

struct LayerRow {
    const char* name;
    double parallaxX, parallaxY;
    bool cutBelowWaterLine;
};

// Indexed by the FB_LAYER_ enum, so the order must match it. Only the two water layers are cut at
// the clip level.
const LayerRow LAYERS[FB_LAYER_COUNT] = {
    {"Back Water", 0.0, 0.0, true}, {"Back Air", 0.0, 1.0, false}, {"Mid Water", 0.5, 0.5, true},
    {"Mid Air", 0.5, 1.0, false},   {"Front 1", 1.0, 1.0, false},  {"Front 2", 1.0, 1.0, false},
    {"Front 3", 1.0, 1.0, false},   {"Front 4", 1.0, 1.0, false},
};

// Filled right after shutdown clears it, so a code is its index.
std::vector<FB_TileDef*> g_tiles;
std::vector<FB_CollisionShape*> g_shapes;
// Null before init and after shutdown; the layer getters then return null.
FB_TileLayer* g_layers[FB_LAYER_COUNT] = {};
// Both grids take the column and row counts of the Front 4 layer.
FB_ByteGrid* g_collision = nullptr;
FB_ByteGrid* g_substance = nullptr;
double g_width = DEFAULT_WIDTH;
double g_height = DEFAULT_HEIGHT;
double g_clipLevel = DEFAULT_CLIP_LEVEL;
int32_t g_boundLeft = 0, g_boundRight = 10000, g_boundTop = 0, g_boundBottom = 5000;
// Neither init nor shutdown resets it, so once set it stays set for the run.
bool g_mapLoaded = false;
FB_World::CheatQuery g_cheatQuery = nullptr;

// What out-of-table codes and indices (only a damaged file holds them) and the tables before
// init resolve to: nothing drawn, nothing solid.
FB_TileDef& emptyTile()
{
    // Built on first use and never freed; returned when the table is empty.
    static FB_TileDef tile(nullptr, false, 0, false, false);
    return tile;
}

FB_CollisionShape& emptyShape()
{
    static FB_CollisionShape shape(-1);
    return shape;
}

bool cheatOn(int32_t cheat) { return g_cheatQuery && g_cheatQuery(cheat); }

bool validCell(const FB_ByteGrid* grid, int32_t column, int32_t row)
{
    // Also rejects a null grid, so the queries work before init.
    return grid && column >= 0 && row >= 0 && column < grid->columns && row < grid->rows;
}

// A new grid of the size, holding the old one's overlapping cells; new cells are 0.
void resizeGrid(FB_ByteGrid*& grid, int32_t columns, int32_t rows)
{
    // Cells outside the old grid stay 0, which is water in the substance grid and "No Collision"
    // in the collision grid. Going from 10 x 5 to 8 x 6 copies 8 x 5 cells, and row 5 stays 0.
    FB_ByteGrid* resized = new FB_ByteGrid(columns, rows);
    if (grid) {
        const int32_t c1 = minInt(columns, grid->columns), r1 = minInt(rows, grid->rows);
        for (int32_t r = 0; r < r1; ++r) {
            for (int32_t c = 0; c < c1; ++c)
                resized->set(c, r, grid->get(c, r));
        }
    }
    // Deleted only after copying; a null old grid is a no-op.
    delete grid;
    grid = resized;
}

void deleteMap()
{
    // By reference, so each slot is nulled and no freed layer stays reachable.
    for (FB_TileLayer*& layer : g_layers) {
        delete layer;
        layer = nullptr;
    }
    delete g_collision;
    delete g_substance;
    g_collision = g_substance = nullptr;
}

void drawPair(int32_t first, double camX, double camY)
{
    // Draws layer first and then first + 1; a missing layer is skipped.
    for (int32_t i = first; i < first + 2; ++i) {
        if (g_layers[i])
            g_layers[i]->draw(camX, camY);
    }
}

// Calls draw(column, row, screen x, screen y) for every visible cell of the collision grid.
template <typename Draw>
void forVisibleCells(double camX, double camY, Draw draw)
{
    if (!g_collision)
        return;
    // int64 keeps c * 64 - camLeft from overflowing before the cast.
    const int64_t camLeft = truncateToInt32(camX), camTop = truncateToInt32(camY);
    int64_t c0 = truncateToInt32(camX / 64.0), r0 = truncateToInt32(camY / 64.0);
    c0 = c0 > 0 ? c0 : 0;
    // A negative camera starts at cell 0; its screen x is then positive.
    r0 = r0 > 0 ? r0 : 0;
    // camX 640 gives c0 = 10 and c1 = 24, or the grid's column count if that is smaller.
    const int64_t c1 = c0 + VIEW_COLUMNS < g_collision->columns ? c0 + VIEW_COLUMNS : g_collision->columns;
    const int64_t r1 = r0 + VIEW_ROWS < g_collision->rows ? r0 + VIEW_ROWS : g_collision->rows;
    for (int64_t r = r0; r < r1; ++r) {
        // Screen x is the cell's pixel edge minus the truncated camera: cell 11 with camX 650.7
        // draws at 704 - 650 = 54.
        for (int64_t c = c0; c < c1; ++c)
            draw(static_cast<int32_t>(c), static_cast<int32_t>(r), static_cast<int32_t>(c * 64 - camLeft),
                 static_cast<int32_t>(r * 64 - camTop));
    }
}

} // namespace

namespace FB_World {

void init()
{
    // Frees any previous tables and map first, so the tables are rebuilt into empty vectors and
    // codes match indices.
    shutdown();
    FB_TileTable::buildTileDefs(g_tiles);
    FB_TileTable::buildShapes(g_shapes);
    g_width = DEFAULT_WIDTH;
    g_height = DEFAULT_HEIGHT;
    g_clipLevel = DEFAULT_CLIP_LEVEL;
    g_boundLeft = 0;
    g_boundRight = 10000;
    g_boundTop = 0;
    g_boundBottom = 5000;
    for (int32_t i = 0; i < FB_LAYER_COUNT; ++i) {
        const LayerRow& row = LAYERS[i];
        // Water layers take the clip level as their cut, the others -1.
        g_layers[i] = new FB_TileLayer(g_width, g_height, -1.0, row.cutBelowWaterLine ? g_clipLevel : -1.0,
                                       row.parallaxX, row.parallaxY);
    }
    // After shutdown both grids are null, so resizeGrid creates fresh zeroed ones of Front 4's
    // size.
    resizeGrid(g_collision, g_layers[FB_LAYER_FRONT4]->getColumns(), g_layers[FB_LAYER_FRONT4]->getRows());
    resizeGrid(g_substance, g_layers[FB_LAYER_FRONT4]->getColumns(), g_layers[FB_LAYER_FRONT4]->getRows());
}

void shutdown()
{
    for (FB_TileDef* tile : g_tiles)
        delete tile;
    g_tiles.clear();
    for (FB_CollisionShape* shape : g_shapes)
        delete shape;
    g_shapes.clear();
    deleteMap();
    // Also shuts down the tile batch, so init, which calls this, resets it too.
    FB_TileBatch::shutdown();
}

FB_TileDef* getTileDef(int32_t code)
{
    // Out-of-range codes get code 0's empty definition; before init, the static empty tile.
    if (code < 0 || static_cast<size_t>(code) >= g_tiles.size())
        return g_tiles.empty() ? &emptyTile() : g_tiles[0];
    return g_tiles[static_cast<size_t>(code)];
}

void updateTileAnimations()
{
    for (FB_TileDef* tile : g_tiles)
        tile->updateAnimation();
}

FB_CollisionShape* getShape(int32_t index)
{
    // Same fallback as getTileDef: index 0, or the static empty shape before init.
    if (index < 0 || static_cast<size_t>(index) >= g_shapes.size())
        return g_shapes.empty() ? &emptyShape() : g_shapes[0];
    return g_shapes[static_cast<size_t>(index)];
}

FB_CollisionShape* getShapeAtCell(int32_t column, int32_t row)
{
    if (!validCell(g_collision, column, row))
        return getShape(FB_SHAPE_NONE);
    // The stored byte is the shape index; a value of 14 or more falls back to "No Collision"
    // through getShape.
    return getShape(g_collision->get(column, row));
}

bool isCellEmpty(int32_t column, int32_t row)
{
    return validCell(g_collision, column, row) && g_collision->get(column, row) == FB_SHAPE_NONE;
}

bool isInsideLevel(double x, double y)
{
    // The last 64 pixels of each side are outside: with width 10000, x can reach 9936.
    return x >= 0 && x <= g_width - 64 && y >= 0 && y <= g_height - 64;
}

int32_t getSubstanceAt(double x, double y)
{
    // Points outside are air before truncation, so no negative coordinate is divided.
    if (!isInsideLevel(x, y))
        return FB_SUBSTANCE_AIR;
    const int32_t ty = truncateToInt32(y);
    const int32_t column = truncateToInt32(x) / 64, row = ty / 64;
    // The grid may be smaller than the size tested above, so the cell is checked again.
    if (!validCell(g_substance, column, row))
        return FB_SUBSTANCE_AIR;
    const int32_t value = g_substance->get(column, row);
    if (value == FB_SUBSTANCE_TRANSITION)
        return ty % 64 < 32 ? FB_SUBSTANCE_AIR : FB_SUBSTANCE_WATER;
    return value;
}

void findSurface(double x, double y, double& sx, double& sy)
{
    sx = x;
    sy = y;
    const int32_t tx = truncateToInt32(x);
    // Integer division truncates, so tx -63 to -1 gives column 0; lower values return the point
    // unchanged.
    if (tx < -63 || !g_substance)
        return;
    const int32_t column = tx / 64;
    int32_t row = truncateToInt32(y) / 64;
    // Water moves up a row, air moves down and a transition ends the search. From water at row 10
    // with water at 9 and a transition at 8, the third probe sets sy = 8 * 64 + 32 = 544.
    for (int32_t probe = 0; probe < 3; ++probe) {
        // A negative row or a row or column past the grid stops the search and keeps the point.
        if (row < 0 || column >= g_substance->columns || row >= g_substance->rows)
            return;
        const uint8_t value = g_substance->get(column, row);
        if (value == FB_SUBSTANCE_WATER) {
            --row;
        } else if (value == FB_SUBSTANCE_TRANSITION) {
            sy = row * 64.0 + 32.0;
            return;
        } else {
            ++row;
        }
    }
}

void getCellAt(double x, double y, int32_t& column, int32_t& row)
{
    const int32_t tx = truncateToInt32(x), ty = truncateToInt32(y);
    // Truncation toward zero makes -63 to -1 column 0 as well; lower values clamp to 0.
    column = tx < -63 ? 0 : tx / 64;
    row = ty < -63 ? 0 : ty / 64;
    // Without a grid the counts are 1, so every point maps to cell 0, 0.
    const int32_t columns = g_collision ? g_collision->columns : 1;
    const int32_t rows = g_collision ? g_collision->rows : 1;
    if (column >= columns)
        column = columns - 1;
    if (row >= rows)
        row = rows - 1;
}

bool isSolidAt(double x, double y)
{
    int32_t column, row;
    getCellAt(x, y, column, row);
    FB_CollisionShape* shape = getShapeAtCell(column, row);
    // Shapes are shared by every cell that holds their index, so each one is placed on this cell
    // before the world-pixel test.
    shape->placeAt(column * 64.0, row * 64.0);
    return shape->containsPoint(x, y);
}

FB_ByteGrid* getCollisionGrid() { return g_collision; }
FB_ByteGrid* getSubstanceGrid() { return g_substance; }

double getWaterDrag() { return WATER_DRAG; }
double getAirDrag() { return AIR_DRAG; }

double getGravity()
{
    // When both cheats are on, low gravity wins.
    if (cheatOn(CHEAT_LOW_GRAVITY))
        return GRAVITY * 0.5;
    if (cheatOn(CHEAT_HIGH_GRAVITY))
        return GRAVITY * 2.0;
    return GRAVITY;
}

void setCheatQuery(CheatQuery query) { g_cheatQuery = query; }

// These truncate the stored doubles toward zero.
int32_t getLevelWidth() { return truncateToInt32(g_width); }
int32_t getLevelHeight() { return truncateToInt32(g_height); }
int32_t getClipLevel() { return truncateToInt32(g_clipLevel); }
double getExactLevelWidth() { return g_width; }
double getExactLevelHeight() { return g_height; }
double getExactClipLevel() { return g_clipLevel; }

bool setLevelSize(double width, double height)
{
    // NaN fails every comparison, so without isfinite it would pass the range checks.
    if (!std::isfinite(width) || !std::isfinite(height) || width < FB_MIN_LEVEL_WIDTH ||
        height < FB_MIN_LEVEL_HEIGHT || width > FB_MAX_LEVEL_SIDE || height > FB_MAX_LEVEL_SIDE) {
        ZLog::write("World: level size %g x %g refused, WARNING", width, height);
        return false;
    }
    g_width = width;
    g_height = height;
    // Layers are resized first because the grids then take Front 4's new counts.
    for (FB_TileLayer* layer : g_layers) {
        if (layer)
            layer->resize(width, height);
    }
    // Before init there is no Front 4 layer, so the size is stored but the grids stay as they are.
    if (g_layers[FB_LAYER_FRONT4]) {
        const int32_t columns = g_layers[FB_LAYER_FRONT4]->getColumns();
        const int32_t rows = g_layers[FB_LAYER_FRONT4]->getRows();
        resizeGrid(g_collision, columns, rows);
        resizeGrid(g_substance, columns, rows);
    }
    return true;
}

bool setClipLevel(int32_t y)
{
    // A negative line would read as "no cut" and the water layers would lose their cut for good.
    if (y < 0 || y > FB_MAX_LEVEL_SIDE) {
        ZLog::write("World: clip level %d refused, WARNING", static_cast<int>(y));
        return false;
    }
    g_clipLevel = y;
    for (FB_TileLayer* layer : g_layers) {
        if (layer)
            layer->setClipLine(y);
    }
    return true;
}

bool setStoredClipLevel(double y)
{
    if (!std::isfinite(y) || y < 0 || y > FB_MAX_LEVEL_SIDE) {
        ZLog::write("World: clip level %g refused, WARNING", y);
        return false;
    }
    // Layers keep the cut lines they already hold.
    g_clipLevel = y;
    return true;
}

int32_t getBoundLeft() { return g_boundLeft; }
int32_t getBoundRight() { return g_boundRight; }
int32_t getBoundTop() { return g_boundTop; }
int32_t getBoundBottom() { return g_boundBottom; }
// The bounds are stored without checks; this file only returns them.
void setBoundLeft(int32_t x) { g_boundLeft = x; }
void setBoundRight(int32_t x) { g_boundRight = x; }
void setBoundTop(int32_t y) { g_boundTop = y; }
void setBoundBottom(int32_t y) { g_boundBottom = y; }

FB_TileLayer* getLayer(int32_t index)
{
    return index >= 0 && index < FB_LAYER_COUNT ? g_layers[index] : nullptr;
}

// These index the slots directly and give null before init.
FB_TileLayer* getBackWaterLayer() { return g_layers[FB_LAYER_BACK_WATER]; }
FB_TileLayer* getBackAirLayer() { return g_layers[FB_LAYER_BACK_AIR]; }
FB_TileLayer* getMidWaterLayer() { return g_layers[FB_LAYER_MID_WATER]; }
FB_TileLayer* getMidAirLayer() { return g_layers[FB_LAYER_MID_AIR]; }
FB_TileLayer* getFront1Layer() { return g_layers[FB_LAYER_FRONT1]; }
FB_TileLayer* getFront2Layer() { return g_layers[FB_LAYER_FRONT2]; }
FB_TileLayer* getFront3Layer() { return g_layers[FB_LAYER_FRONT3]; }
FB_TileLayer* getFront4Layer() { return g_layers[FB_LAYER_FRONT4]; }

const char* getLayerName(int32_t index)
{
    return index >= 0 && index < FB_LAYER_COUNT ? LAYERS[index].name : "";
}

// Back draws layers 0-1, mid 2-3, front 4-5 and then 6-7, in the enum's pairs.
void drawBackLayers(double camX, double camY) { drawPair(FB_LAYER_BACK_WATER, camX, camY); }
void drawMidLayers(double camX, double camY) { drawPair(FB_LAYER_MID_WATER, camX, camY); }
void drawFrontLayers1And2(double camX, double camY) { drawPair(FB_LAYER_FRONT1, camX, camY); }
void drawFrontLayers3And4(double camX, double camY) { drawPair(FB_LAYER_FRONT3, camX, camY); }

void drawSubstanceOverlay(double camX, double camY)
{
    ZGraphic* picture = getPrimitiveGraphic();
    if (!picture || !g_substance)
        return;
    forVisibleCells(camX, camY, [picture](int32_t c, int32_t r, int32_t x, int32_t y) {
        // Checked again because the cell range comes from the collision grid.
        if (!validCell(g_substance, c, r))
            return;
        const float left = static_cast<float>(x), top = static_cast<float>(y);
        switch (g_substance->get(c, r)) {
        case FB_SUBSTANCE_WATER:
            // Half-transparent blue for water, white for air.
            picture->fillRect(left, top, left + 64, top + 64, 0, 0, 1, 0.5f);
            break;
        case FB_SUBSTANCE_AIR:
            picture->fillRect(left, top, left + 64, top + 64, 1, 1, 1, 0.5f);
            break;
        case FB_SUBSTANCE_TRANSITION:
            // Top half air and bottom half water, the same split getSubstanceAt uses.
            picture->fillRect(left, top, left + 64, top + 32, 1, 1, 1, 0.5f);
            picture->fillRect(left, top + 32, left + 64, top + 64, 0, 0, 1, 0.5f);
            break;
        default:
            break;
        }
    });
}

void drawCollisionOverlay(double camX, double camY)
{
    forVisibleCells(camX, camY, [](int32_t c, int32_t r, int32_t x, int32_t y) {
        // Every cell is drawn, including those holding "No Collision"; placing a shape is left to
        // its draw.
        getShapeAtCell(c, r)->draw(x, y);
    });
}

bool isMapLoaded() { return g_mapLoaded; }
// There is no call that clears it.
void setMapLoaded() { g_mapLoaded = true; }

} // namespace FB_World
