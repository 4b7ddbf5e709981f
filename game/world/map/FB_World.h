// FB_World: the map of the one loaded level: eight tile layers, the collision and substance
// grids of 64 x 64 pixel cells, the level size, the clip level (water line of the backdrop
// layers), the camera bounds and the physics constants. It answers the world queries of the
// running game and offers the setters and overlays of the level editor. Module state, built
// once at start-up (after the sprite bank) and reused for every level.
//
// Every query stays inside its tables: tile codes outside 0-300 and shape indices outside
// 0-13 answer the empty tile and "No Collision", and cells outside the grids are never read.
// Level sizes and clip levels that do not fit the caps are refused, not stored.
#pragma once

#include <cstdint>

class FB_TileDef;
class FB_CollisionShape;
class FB_TileLayer;
class FB_ByteGrid;

// Substance of a cell; a transition cell is air in its top 32 pixels and water below.
enum {
    FB_SUBSTANCE_WATER = 0,
    FB_SUBSTANCE_AIR = 1,
    FB_SUBSTANCE_TRANSITION = 2
};

// The eight layers in drawing order.
enum {
    FB_LAYER_BACK_WATER = 0,
    FB_LAYER_BACK_AIR = 1,
    FB_LAYER_MID_WATER = 2,
    FB_LAYER_MID_AIR = 3,
    FB_LAYER_FRONT1 = 4,
    FB_LAYER_FRONT2 = 5,
    FB_LAYER_FRONT3 = 6,
    FB_LAYER_FRONT4 = 7,
    FB_LAYER_COUNT = 8
};

const int32_t FB_CELL_SIZE = 64;
// Level sides the map accepts, in pixels.
const double FB_MIN_LEVEL_WIDTH = 800.0;
const double FB_MIN_LEVEL_HEIGHT = 600.0;
const double FB_MAX_LEVEL_SIDE = 65536.0;

namespace FB_World {

// Builds the tile and shape tables, then the default empty level (10000 x 5000, clip level
// 1500, bounds 0, 10000, 0, 5000) with its layers and grids.
void init();
// Deletes the tile definitions, the shapes, the layers and the grids.
void shutdown();

// Tables. Outside the tables: the empty tile (code 0) and "No Collision" (index 0).
FB_TileDef* getTileDef(int32_t code);
void updateTileAnimations();
FB_CollisionShape* getShape(int32_t index);
// The shape the collision grid holds at a valid cell ("No Collision" for any other cell).
FB_CollisionShape* getShapeAtCell(int32_t column, int32_t row);
// The collision grid has the cell and holds "No Collision" there: the one rule of a free cell,
// which the path search walks; a cell outside the grid is never free.
bool isCellEmpty(int32_t column, int32_t row);

// Point queries on world pixels. The level interior is 0 <= x <= width - 64 and
// 0 <= y <= height - 64; everything else is air.
int32_t getSubstanceAt(double x, double y);
bool isInsideLevel(double x, double y);
// The middle of the transition cell at most two cells above the point's cell, or the point
// itself when none is met within three probes.
void findSurface(double x, double y, double& sx, double& sy);
// Always a valid cell: points beyond an edge give the nearest edge cell.
void getCellAt(double x, double y, int32_t& column, int32_t& row);
// The shape of getCellAt's cell, placed on that cell, contains the point.
bool isSolidAt(double x, double y);
FB_ByteGrid* getCollisionGrid();
FB_ByteGrid* getSubstanceGrid();

// Physics.
double getWaterDrag();
double getAirDrag();
// 800 px/s^2, halved by the low-gravity cheat, else doubled by the high-gravity one.
double getGravity();
// The world asks the cheats through this hook (installed by the game world above the map);
// without one no cheat is on.
typedef bool (*CheatQuery)(int32_t cheat);
void setCheatQuery(CheatQuery query);

// Level size, clip level and bounds.
int32_t getLevelWidth();
int32_t getLevelHeight();
int32_t getClipLevel();
// The same as the doubles they are held in (and the level file stores), fractions included.
double getExactLevelWidth();
double getExactLevelHeight();
double getExactClipLevel();
// Resizes every layer and both grids, keeping the overlapping cells; new cells are empty,
// "No Collision" and water. A size that is not finite or lies outside 800 x 600 ..
// 65536 x 65536 is refused (false, one log line) and nothing changes.
bool setLevelSize(double width, double height);
// Moves the water line and every layer cut that is set. A line outside 0 .. 65536 is refused.
bool setClipLevel(int32_t y);
// The level file's clip level, kept as stored: the water line alone, since the file carries
// each layer's own cut lines. Refused like setClipLevel, and when not finite.
bool setStoredClipLevel(double y);
int32_t getBoundLeft();
int32_t getBoundRight();
int32_t getBoundTop();
int32_t getBoundBottom();
void setBoundLeft(int32_t x);
void setBoundRight(int32_t x);
void setBoundTop(int32_t y);
void setBoundBottom(int32_t y);

// Layers, in order 0-7, and their drawing in pairs around the entities.
FB_TileLayer* getLayer(int32_t index);   // null outside 0-7
FB_TileLayer* getBackWaterLayer();
FB_TileLayer* getBackAirLayer();
FB_TileLayer* getMidWaterLayer();
FB_TileLayer* getMidAirLayer();
FB_TileLayer* getFront1Layer();
FB_TileLayer* getFront2Layer();
FB_TileLayer* getFront3Layer();
FB_TileLayer* getFront4Layer();
// The editor's name of a layer ("Back Water" ...); "" outside 0-7.
const char* getLayerName(int32_t index);
void drawBackLayers(double camX, double camY);
void drawMidLayers(double camX, double camY);
void drawFrontLayers1And2(double camX, double camY);
void drawFrontLayers3And4(double camX, double camY);
// Editor overlays over the visible cells of the grids.
void drawSubstanceOverlay(double camX, double camY);
void drawCollisionOverlay(double camX, double camY);

// Set once a level's map has been read in this run; the editor loads its start map only
// while it is false.
bool isMapLoaded();
void setMapLoaded();

} // namespace FB_World
