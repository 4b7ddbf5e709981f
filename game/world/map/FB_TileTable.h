// FB_TileTable: the numbering of tile codes and collision-shape indices. Level files and the
// editor's brushes store these numbers, so the order of both tables is part of the level
// format. The table is kept as data (describe) and turned into drawable definitions once at
// start-up (buildTileDefs, buildShapes).
#pragma once

#include <cstdint>
#include <vector>

class FB_TileDef;
class FB_CollisionShape;

const int32_t FB_TILE_COUNT = 301;   // codes 0-300; 0 is the empty cell
const int32_t FB_SHAPE_COUNT = 14;   // indices 0-13; 0 is "No Collision"

// The two codes whose alternation extends the rows of the back layers on load.
const int16_t FB_TILE_SKY_PAIR_A = 214;
const int16_t FB_TILE_SKY_PAIR_B = 215;

// Collision-shape indices, in table order.
enum {
    FB_SHAPE_NONE = 0,
    FB_SHAPE_FULL = 1,
    FB_SHAPE_LEFT_HALF = 2,
    FB_SHAPE_RIGHT_HALF = 3,
    FB_SHAPE_TOP_HALF = 4,
    FB_SHAPE_BOTTOM_HALF = 5,
    FB_SHAPE_TOP_LEFT = 6,
    FB_SHAPE_TOP_RIGHT = 7,
    FB_SHAPE_BOTTOM_LEFT = 8,
    FB_SHAPE_BOTTOM_RIGHT = 9,
    FB_SHAPE_NO_TOP_LEFT = 10,
    FB_SHAPE_NO_TOP_RIGHT = 11,
    FB_SHAPE_NO_BOTTOM_LEFT = 12,
    FB_SHAPE_NO_BOTTOM_RIGHT = 13
};

// What one tile code shows. sheet is an FB_SHEET_ index, -1 for the empty code. Animated codes
// name their first frame and frameCount frames in a row; the others one frame.
struct FB_TileTraits {
    int32_t sheet;
    int32_t frame;
    int32_t frameCount;
    double animationSeconds;   // 0 for a still tile
    bool opaque;
    int32_t rotation;
    bool flipX;
};

namespace FB_TileTable {

// The traits of a code; false (and the empty traits) outside 0-300.
bool describe(int32_t code, FB_TileTraits& traits);
// The code of frame `frame` of an eight-orientation run that starts at firstCode with
// firstFrame: firstCode + 8 (frame - firstFrame) + 4 flipX + rotation / 90.
int32_t eightOrientationCode(int32_t firstCode, int32_t firstFrame, int32_t frame, bool flipX, int32_t rotation);

// Appends the 301 definitions in code order, each with a new sprite over the sprite bank's
// current sheets.
void buildTileDefs(std::vector<FB_TileDef*>& defs);
// Appends the 14 shapes in index order.
void buildShapes(std::vector<FB_CollisionShape*>& shapes);
// The editor's label of a shape ("No Collision" ...); "" outside 0-13.
const char* getShapeName(int32_t index);

} // namespace FB_TileTable
