// The one list of picture files the game loads from its graphics folder, with the size of
// each file, how the game cuts it into frames and where the hotspots of each frame lie.
// The baker draws from it and the asset test checks the baked files against it, so the two
// cannot drift apart.
#pragma once

#include <cstddef>

// A frame rectangle in picture pixels; right and bottom are exclusive.
struct BakeRect {
    int left, top, right, bottom;
};

// A hotspot of one frame: offset from the frame's centre (y down), angle in degrees.
struct BakeHotspot {
    int frame;
    double x, y, angle;
    bool visible;
};

// The five tile sets; each set's files of a slot share one size and frame layout.
enum BakeTheme { BAKE_THEME_BASE, BAKE_THEME_SUNSET, BAKE_THEME_SNOW, BAKE_THEME_VOLCANO, BAKE_THEME_ALIEN, BAKE_THEME_COUNT };

// The seven tile-set slots, in the order of the game's theme table.
enum BakeSlot { BAKE_SLOT_WATER, BAKE_SLOT_ISLANDSAND, BAKE_SLOT_SKY, BAKE_SLOT_ROCK,
                BAKE_SLOT_WATERDROP, BAKE_SLOT_CORAL, BAKE_SLOT_ORNAMENTS, BAKE_SLOT_COUNT };

struct BakePicture {
    const char* file;          // name in the graphics folder
    int width, height;         // exact size of the file
    const BakeRect* rects;     // explicit frames, cut first
    int rectCount;
    int cellWidth, cellHeight; // grid cut after the rectangles; 0 = no grid
    int cellCount;             // frames the grid cut takes (-1 = every whole cell)
    int gridFrames;            // whole cells the picture has; equals what the game uses
    const BakeHotspot* hotspots;
    int hotspotCount;
    int slot;                  // tile-set slot, or -1 for a picture of its own
    int theme;                 // tile set of a slot picture (palette), or -1
};

// Every picture, each file once.
const BakePicture* bakePictureTable(size_t* count);

// The file of a tile-set slot in a tile set (several sets share some files).
const char* bakeThemeFile(int theme, int slot);

// One blit of the tiled 800 x 600 backdrop (main menu "title", action map "map"): the piece
// 1-8, its source rectangle and the screen position of its top-left corner. Thirteen blits
// cover the screen once; pieces 7 and 8 pack the bottom and right strips.
struct BakeTiledBlit {
    int piece;
    BakeRect source;
    int x, y;
};
const BakeTiledBlit* bakeTiledBlits(size_t* count);

// Top-left corners of the action map's 50 level markers (39 x 39), in level order: the map
// backdrop draws its islands and route under them.
const BakeRect* bakeMapPlaces(size_t* count); // left, top used; right, bottom = left + 39, top + 39

// The chapter names on the action map, each by its own islands: the centre of the name's tag
// and the first and last level of the chapter.
struct BakeMapLabel {
    const char* text;
    double x, y;
    int firstLevel, lastLevel;
};
const BakeMapLabel* bakeMapLabels(size_t* count);

// The picture entry of a file name, or null.
const BakePicture* bakeFindPicture(const char* file);

// True for a picture the game loads as JPEG (name ending in ".jpg"): baked opaque.
bool bakeIsJpeg(const BakePicture& p);

// Number of frames the game cuts from the picture (rectangles plus grid cells).
int bakeFrameCount(const BakePicture& p);

// Frame `index` of the picture in the game's cutting order.
BakeRect bakeFrameRect(const BakePicture& p, int index);
