// FB_SpriteBank: the game's shared sprite sheets, addressed by fixed indices. Built once at
// start-up after the window exists and freed at shutdown; entities, the HUD, the cursor, the
// buttons and the screens all take their sheets from here. Seven sheets hold the current tile
// set's pictures: the world's theme module loads them through replace, and every tile set
// keeps the frame layout cut from the first one.
//
// Besides the 37 sheets of the world and screens the bank holds the three pieces of the large
// text button (left cap, middle piece, right cap). Every index is checked: an index outside
// the table answers null from get and is ignored by replace.
#pragma once

#include <cstdint>
#include <string>

class FB_SpriteSheet;

enum {
    FB_SHEET_FINBOLT1 = 0,
    FB_SHEET_FINBOLT2 = 1,
    FB_SHEET_FINBOLT3 = 2,
    FB_SHEET_WATER = 3,
    FB_SHEET_ISLANDSAND = 4,
    FB_SHEET_SKY = 5,
    FB_SHEET_ROCK = 6,
    FB_SHEET_LASER = 7,
    FB_SHEET_PARTICLES = 8,
    FB_SHEET_WATERDROP = 9,
    FB_SHEET_LASERFISH = 10,
    FB_SHEET_MISSILE1 = 11,
    FB_SHEET_HEALTHHEAD = 12,
    FB_SHEET_GOLDDOLPHIN = 13,
    FB_SHEET_GOLDENFISHHUD = 14,
    FB_SHEET_TURRET = 15,
    FB_SHEET_MINES = 16,
    FB_SHEET_AUTOGUN = 17,
    FB_SHEET_BIRD = 18,
    FB_SHEET_BOMB = 19,
    FB_SHEET_EEL = 20,
    FB_SHEET_CORAL = 21,
    FB_SHEET_TURTLE = 22,
    FB_SHEET_EVILEYE = 23,
    FB_SHEET_SHARK = 24,
    FB_SHEET_DRONE1 = 25,
    FB_SHEET_ORNAMENTS = 26,
    FB_SHEET_ARROW = 27,
    FB_SHEET_ARROWCURSOR = 28,
    FB_SHEET_CROSSHAIRCURSOR = 29,
    FB_SHEET_HAND = 30,
    FB_SHEET_TORPEDO1 = 31,
    FB_SHEET_BULLET = 32,
    FB_SHEET_POWERUPICONS = 33,
    FB_SHEET_POWERUPOVERLAYS = 34,
    FB_SHEET_BALL = 35,
    FB_SHEET_BALLBLUE = 36,
    FB_SHEET_TEXTBUTTON2_LEFT = 37,
    FB_SHEET_TEXTBUTTON2_MIDDLE = 38,
    FB_SHEET_TEXTBUTTON2_RIGHT = 39,
    FB_SHEET_COUNT = 40
};

namespace FB_SpriteBank {

// The theme module lives with the world map above this library; it installs its start and
// stop here before the bank is loaded. Without them the tile-set sheets stay empty.
typedef void (*TileSetHook)();
void setTileSetHooks(TileSetHook start, TileSetHook stop);
// Builds every sheet, has the theme module load the tile set (its start hook), then cuts the
// tile-set sheets.
void load();
// The theme module's stop hook first, then deletes every sheet; the entries stay, all null.
void unload();
// The sheet at index; null outside the table or when the bank is not loaded.
FB_SpriteSheet* get(int32_t index);
// Loads file into the sheet at index in place (nothing when it already holds that file);
// frames, blend preset and smoothing stay the sheet's own.
void replace(int32_t index, const std::string& file);
// Entries in the table: 0 before load, FB_SHEET_COUNT afterwards (also after unload).
int32_t getSheetCount();

} // namespace FB_SpriteBank
