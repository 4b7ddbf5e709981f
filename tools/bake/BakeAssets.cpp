// The table of the game's picture files (see BakeAssets.h).
#include "BakeAssets.h"

#include <cstring>

namespace {

// Element count of a true array. HS and RECTS use it to pass each table together with its size, so
// the count always follows the table's contents; a pointer passed in would give a wrong count.
#define COUNT(a) (int)(sizeof(a) / sizeof((a)[0]))

// The player's three sheets: hotspot 0 is where the sword is held, 1 the eye.
const BakeHotspot kFinbolt1[] = {
    {0, 45, -10, 355, true}, {0, 46, 6, 0, true},  {1, 45, -12, 358, true}, {1, 46, 4, 0, true},
    {2, 44, -14, 359, true}, {2, 46, 1, 0, true},  {3, 42, -17, 0, true},   {3, 46, -2, 0, true},
    {4, 43, -18, 1, true},   {4, 46, -2, 0, true}, {5, 43, -17, 0, true},   {5, 46, 0, 0, true},
    {6, 44, -14, 359, true}, {6, 46, 3, 0, true},  {7, 44, -12, 358, true}, {7, 46, 6, 0, true},
};
// As in kFinbolt1, each of the 8 frames has two hotspots, so n is 0 or 1 in bakeHotspotPoint. The
// first three numbers of an entry are the frame and its x, y offset from the frame's centre.
const BakeHotspot kFinbolt2[] = {
    {0, 45, -12, 357, true}, {0, 46, 3, 0, true}, {1, 44, -13, 358, true}, {1, 46, 2, 0, true},
    {2, 44, -14, 358, true}, {2, 46, 2, 0, true}, {3, 44, -14, 358, true}, {3, 46, 1, 0, true},
    {4, 44, -14, 0, true},   {4, 46, 1, 0, true}, {5, 44, -11, 358, true}, {5, 44, 6, 0, true},
    {6, 44, -6, 0, true},    {6, 46, 8, 0, true}, {7, 44, 1, 0, true},     {7, 46, 8, 0, false},
};
// Frame 2 has three entries, so it alone takes n = 2. Frames 0-4 match the sheet's 640 / 128 = 5
// cells.
const BakeHotspot kFinbolt3[] = {
    {0, 44, -12, 359, true}, {0, 40, 3, 0, true}, {1, 25, -13, 352, true}, {1, 22, 2, 0, true},
    {2, 0, -11, 270, true},  {2, -6, 2, 0, true}, {2, 6, 2, 0, true},
    {3, 44, -12, 358, true}, {3, 45, 3, 0, true}, {4, 44, -12, 358, true}, {4, 45, 3, 0, true},
};
// Muzzle of the laser fish.
const BakeHotspot kLaserFish[] = {
    {0, 19, 2, 0, true},  {1, 21, 3, 0, true},  {2, 23, 2, 0, true},   {3, 24, 3, 0, true},
    {4, 23, 2, 0, true},  {5, 21, 3, 0, true},  {6, 19, 3, 0, true},   {7, 18, 3, 0, true},
    {8, 21, 3, 0, true},  {9, 21, 3, 0, true},  {10, 12, 3, 0, true},  {11, -4, 3, 0, true},
    {12, -17, 3, 0, true}, {13, 21, 7, 0, true}, {14, 21, 16, 0, true}, {15, 21, 18, 0, true},
};
// Where the bird holds its bomb.
const BakeHotspot kBird[] = {
    {0, -5, 19, 0, true},  {1, -5, 19, 0, true}, {2, -7, 19, 0, true}, {3, -9, 19, 0, true},
    {4, -10, 19, 0, true}, {5, -9, 19, 0, true}, {6, -7, 20, 0, true}, {7, 0, 21, 0, true},
};
// The shark's jaws.
const BakeHotspot kShark[] = {
    {0, 53, 14, 0, true}, {1, 53, 14, 0, true}, {2, 53, 14, 0, true}, {3, 53, 14, 0, true},
    {4, 53, 14, 0, true}, {5, 53, 14, 0, true}, {6, 53, 14, 0, true}, {7, 53, 14, 0, true},
};
// The eel's body triangle: upper jaw corner, lower jaw corner, tail tip.
const BakeHotspot kEel[] = {
    {0, 61, -16, 0, true},  {0, 61, 18, 0, true},  {0, -74, 4, 0, true},
    {1, 61, -16, 0, true},  {1, 61, 18, 0, true},  {1, -70, 4, 0, true},
    {2, 61, -16, 0, true},  {2, 61, 18, 0, true},  {2, -64, 4, 0, true},
    {3, 61, -16, 0, true},  {3, 61, 18, 0, true},  {3, -60, 4, 0, true},
    {4, 61, -16, 0, true},  {4, 61, 18, 0, true},  {4, -52, 4, 0, true},
    {5, 61, -16, 0, true},  {5, 61, 18, 0, true},  {5, -47, 4, 0, true},
    {6, 61, -18, 0, true},  {6, 61, 20, 0, true},  {6, -74, 4, 0, true},
    {7, 61, -18, 0, true},  {7, 61, 20, 0, true},  {7, -74, 4, 0, true},
    {8, 61, -20, 0, true},  {8, 61, 20, 0, true},  {8, -74, 4, 0, true},
    {9, 61, -16, 0, true},  {9, 61, 18, 0, true},  {9, -63, 4, 0, true},
    {10, 38, -18, 0, true}, {10, 38, 20, 0, true}, {10, -32, 4, 0, true},
    {11, 20, -18, 0, true}, {11, 20, 20, 0, true}, {11, -24, 4, 0, true},
    {12, 61, -16, 0, true}, {12, 61, 18, 0, true}, {12, -74, 1, 0, true},
    {13, 61, -16, 0, true}, {13, 61, 18, 0, true}, {13, -74, 0, 0, true},
    {14, 61, -16, 0, true}, {14, 61, 18, 0, true}, {14, -74, -3, 0, true},
    {15, 61, -16, 0, true}, {15, 61, 18, 0, true}, {15, -74, -5, 0, true},
};
// Only frame 4, the 128 x 30 strip {0, 98, 128, 128}, has a hotspot. It sits 63 pixels left of
// that strip's centre, at frame-local (1, 15).
const BakeHotspot kLaser[] = {{4, -63, 0, 0, true}};              // sword grip
// In the 32 x 8 frame this is frame-local (0, 4), the middle of the left edge.
const BakeHotspot kMissile[] = {{0, -16, 0, 180, true}};          // exhaust
// Both hotspots are on frame 1, the 64 x 32 rectangle, at frame-local (15, 16) and (56, 16); frame
// 0 has none.
const BakeHotspot kTurret[] = {{1, -17, 0, 0, true}, {1, 24, 0, 0, true}}; // pivot, muzzle
const BakeHotspot kAutoGun[] = {{0, 30, 0, 0, true}};             // muzzle
const BakeHotspot kBomb[] = {{0, 6, 0, 0, true}};                 // blast point
// Three hotspots on the single 64 x 64 frame, at frame-local (58, 30), (34, 2) and (34, 63).
const BakeHotspot kDrone[] = {{0, 26, -2, 0, true}, {0, 2, -30, 0, true}, {0, 2, 31, 0, true}};
const BakeHotspot kTorpedo[] = {{0, -16, 0, 180, true}};          // exhaust

// Rectangles are left, top, right, bottom, with right and bottom exclusive, and a frame's number
// is its position here. Frames 0-3 form two columns; frame 5, 39 x 29 at y 64, sits under the left
// column, above the full-width strip of frame 4.
const BakeRect kLaserRects[] = {{0, 0, 50, 31}, {50, 0, 116, 43}, {0, 31, 50, 62},
                                {50, 43, 116, 86}, {0, 98, 128, 128}, {0, 64, 39, 93}};
// Seven frames: four 43 pixels high across the top (widths 35, 32, 33 and 27), and three below
// starting at y 48.
const BakeRect kGoldHudRects[] = {{0, 0, 35, 43},  {35, 0, 67, 43},  {67, 0, 100, 43}, {100, 0, 127, 43},
                                  {0, 48, 32, 90}, {32, 48, 63, 90}, {63, 48, 128, 96}};
// Frame 0 is the left 64 x 64 square; frame 1 is the 64 x 32 top part of the right side.
const BakeRect kTurretRects[] = {{0, 0, 64, 64}, {64, 0, 128, 32}};
// A 10 x 12 drop and a 20 x 20 one side by side in DROP_SLOT's 30 x 20 sheet.
const BakeRect kWaterDropRects[] = {{0, 0, 10, 12}, {10, 0, 30, 20}};
const BakeRect k64[] = {{0, 0, 64, 64}};
const BakeRect k32[] = {{0, 0, 32, 32}};
const BakeRect k16[] = {{0, 0, 16, 16}};
const BakeRect kMissileRect[] = {{0, 0, 32, 8}};
// The left and right text-button pieces are both 40 x 140 and share this rectangle.
const BakeRect kButtonCap[] = {{0, 0, 40, 140}};
const BakeRect kButtonMiddle[] = {{0, 0, 32, 140}};

// Front-end pictures: the rectangles the screens cut (right and bottom exclusive).
const BakeRect k256[] = {{0, 0, 256, 256}};
// The top and bottom 256 x 128 halves; both menutitles sheets use it.
const BakeRect kTitleHalves[] = {{0, 0, 256, 128}, {0, 128, 256, 256}};
// Frames k and k + 6 share a row. The left column holds frames 0-5 in pairs 108, 66 and 76 wide,
// and each right-hand frame starts where its left partner ends, the widest reaching the sheet's
// 246-pixel edge.
const BakeRect kMenuButtons[] = {{0, 0, 108, 38},    {0, 38, 108, 76},    {0, 76, 66, 118},   {0, 118, 66, 160},
                                 {0, 160, 76, 202},  {0, 202, 76, 244},   {108, 0, 246, 38},  {108, 38, 246, 76},
                                 {66, 76, 217, 118}, {66, 118, 217, 160}, {76, 160, 212, 202}, {76, 202, 212, 244}};
// Frames 0-3 stack on the left (two 104 wide, two 118 wide), and frames 4 and 5 sit beside frames
// 0 and 1, out to the 190-pixel edge.
const BakeRect kMenuButtons2[] = {{0, 0, 104, 38},   {0, 38, 104, 76},  {0, 76, 118, 114},
                                  {0, 114, 118, 152}, {118, 0, 190, 38}, {118, 38, 190, 76}};
// Four 64-pixel rows fill the 256-pixel height. Each file's first two frames share one width and
// its last two another, and the sheet is as wide as its wider pair (250 here, 175 for the next).
const BakeRect kTitleButton1[] = {{0, 0, 232, 64}, {0, 64, 232, 128}, {0, 128, 250, 192}, {0, 192, 250, 256}};
const BakeRect kTitleButton2[] = {{0, 0, 175, 64}, {0, 64, 175, 128}, {0, 128, 109, 192}, {0, 192, 109, 256}};
const BakeRect kSelectGame1[] = {{0, 0, 145, 64}, {0, 64, 145, 128}, {0, 128, 132, 192}, {0, 192, 132, 256}};
const BakeRect kSelectGame2[] = {{0, 0, 120, 64}, {0, 64, 120, 128}, {0, 128, 171, 192}, {0, 192, 171, 256}};
// Thirteen frames of three sizes: four 28 x 28 across the top, three 7 x 7 at y 28, two 32 x 52
// beside those, then four more 28 x 28 at y 80.
const BakeRect kRadioButtons[] = {{0, 0, 28, 28},   {28, 0, 56, 28},   {56, 0, 84, 28},   {84, 0, 112, 28},
                                  {0, 28, 7, 35},   {7, 28, 14, 35},   {14, 28, 21, 35},  {21, 28, 53, 80},
                                  {53, 28, 85, 80}, {0, 80, 28, 108},  {28, 80, 56, 108}, {56, 80, 84, 108},
                                  {84, 80, 112, 108}};
const BakeRect kSceneButtons[] = {{0, 0, 71, 38}, {0, 38, 71, 76}, {0, 76, 71, 114}, {0, 114, 71, 152}};
const BakeRect kSpaceBar[] = {{0, 0, 256, 115}};
const BakeRect kWasd[] = {{0, 0, 256, 212}};

// Each macro fills two fields, a table pointer and its count. With null and 0, bakeFrameCount
// counts grid cells only, bakeFrameRect never reads the rectangles, and bakeHotspotPoint returns
// false.
#define NOHS nullptr, 0
#define HS(a) a, COUNT(a)
#define RECTS(a) a, COUNT(a)
#define NORECTS nullptr, 0

// Slot layouts; every tile set's file of a slot is cut like tile set 4's.
#define WATER_SLOT(f, t) {f, 256, 192, NORECTS, 64, 64, -1, 12, NOHS, BAKE_SLOT_WATER, t}
// 256 x 256 in 64 x 64 cells gives a 4 x 4 grid of 16 frames, the same layout as ROCK_SLOT.
#define SAND_SLOT(f, t) {f, 256, 256, NORECTS, 64, 64, -1, 16, NOHS, BAKE_SLOT_ISLANDSAND, t}
// 448 / 64 = 7 columns by 128 / 64 = 2 rows, 14 frames.
#define SKY_SLOT(f, t) {f, 448, 128, NORECTS, 64, 64, -1, 14, NOHS, BAKE_SLOT_SKY, t}
#define ROCK_SLOT(f, t) {f, 256, 256, NORECTS, 64, 64, -1, 16, NOHS, BAKE_SLOT_ROCK, t}
// The two rectangles are frames 0 and 1, and grid cells are numbered from 2. Since 20 / 12 rounds
// down to a single row, at most 30 / 10 = 3 cells count; the first is {0, 0, 10, 12}, the same box
// as frame 0.
#define DROP_SLOT(f, t) {f, 30, 20, RECTS(kWaterDropRects), 10, 12, 1, 3, NOHS, BAKE_SLOT_WATERDROP, t}
// A 6 x 6 grid of 36 cells, each 64 x 64.
#define CORAL_SLOT(f, t) {f, 384, 384, NORECTS, 64, 64, 36, 36, NOHS, BAKE_SLOT_CORAL, t}
// A picture of its own that the game takes whole or by the given rectangles.
#define WHOLE(f, w, h, r) {f, w, h, RECTS(r), 0, 0, 0, 0, NOHS, -1, -1}
// No rectangles, and slot and theme are both -1 for a picture that belongs to no tile set.
#define GRID(f, w, h, cw, ch, n) {f, w, h, NORECTS, cw, ch, -1, n, NOHS, -1, -1}
#define ORNAMENT_SLOT(f, t) {f, 256, 64, NORECTS, 64, 64, -1, 4, NOHS, BAKE_SLOT_ORNAMENTS, t}

// Each file appears once here, even when kThemeFiles names it for several themes, and carries the
// theme given here. Grid entries count cells by integer division, so bird.png's 256 x 256 in 128 x
// 64 cells gives 2 x 4 = 8 frames.
const BakePicture kPictures[] = {
    // The sprite bank's own pictures, in bank order.
    {"finbolt1.png", 1024, 64, NORECTS, 128, 64, -1, 8, HS(kFinbolt1), -1, -1},
    {"finbolt2.png", 1024, 64, NORECTS, 128, 64, -1, 8, HS(kFinbolt2), -1, -1},
    {"finbolt3.png", 640, 64, NORECTS, 128, 64, -1, 5, HS(kFinbolt3), -1, -1},
    {"laser.png", 128, 128, RECTS(kLaserRects), 0, 0, 0, 0, HS(kLaser), -1, -1},
    {"particles.png", 114, 19, NORECTS, 19, 19, 6, 6, NOHS, -1, -1},
    {"laserfish.png", 256, 256, NORECTS, 64, 64, -1, 16, HS(kLaserFish), -1, -1},
    {"missile1.png", 32, 8, RECTS(kMissileRect), 0, 0, 0, 0, HS(kMissile), -1, -1},
    {"healthhead.png", 64, 64, RECTS(k64), 0, 0, 0, 0, NOHS, -1, -1},
    {"golddolphin.png", 128, 128, NORECTS, 32, 32, -1, 16, NOHS, -1, -1},
    {"goldenfishhud.png", 128, 96, RECTS(kGoldHudRects), 0, 0, 0, 0, NOHS, -1, -1},
    {"turret.png", 128, 64, RECTS(kTurretRects), 0, 0, 0, 0, HS(kTurret), -1, -1},
    {"mines.png", 128, 128, NORECTS, 64, 64, -1, 4, NOHS, -1, -1},
    {"autogun.png", 64, 64, RECTS(k64), 0, 0, 0, 0, HS(kAutoGun), -1, -1},
    {"bird.png", 256, 256, NORECTS, 128, 64, -1, 8, HS(kBird), -1, -1},
    {"bomb.png", 32, 32, RECTS(k32), 0, 0, 0, 0, HS(kBomb), -1, -1},
    {"eel.png", 256, 256, NORECTS, 128, 32, -1, 16, HS(kEel), -1, -1},
    {"turtle.png", 256, 256, NORECTS, 64, 64, -1, 16, NOHS, -1, -1},
    {"evileye.png", 16, 16, RECTS(k16), 0, 0, 0, 0, NOHS, -1, -1},
    {"shark.png", 256, 256, NORECTS, 128, 64, -1, 8, HS(kShark), -1, -1},
    {"drone1.png", 64, 64, RECTS(k64), 0, 0, 0, 0, HS(kDrone), -1, -1},
    {"arrow.png", 64, 64, RECTS(k64), 0, 0, 0, 0, NOHS, -1, -1},
    {"arrowcursor.png", 32, 32, RECTS(k32), 0, 0, 0, 0, NOHS, -1, -1},
    {"crosshaircursor.png", 32, 32, RECTS(k32), 0, 0, 0, 0, NOHS, -1, -1},
    {"hand.png", 32, 32, RECTS(k32), 0, 0, 0, 0, NOHS, -1, -1},
    {"torpedo1.png", 32, 32, RECTS(k32), 0, 0, 0, 0, HS(kTorpedo), -1, -1},
    {"bullet.png", 16, 16, RECTS(k16), 0, 0, 0, 0, NOHS, -1, -1},
    {"powerupicons.png", 256, 64, NORECTS, 64, 64, 4, 4, NOHS, -1, -1},
    {"powerupoverlays.png", 128, 32, NORECTS, 32, 32, 4, 4, NOHS, -1, -1},
    {"ball.png", 32, 32, NORECTS, 32, 32, 1, 1, NOHS, -1, -1},
    {"ballblue.png", 32, 32, NORECTS, 32, 32, 1, 1, NOHS, -1, -1},
    // The large text button's three pieces (bank sheets 37-39) and the window frame tiles.
    {"textbutton2left.png", 40, 140, RECTS(kButtonCap), 0, 0, 0, 0, NOHS, -1, -1},
    {"textbutton2middle.png", 32, 140, RECTS(kButtonMiddle), 0, 0, 0, 0, NOHS, -1, -1},
    {"textbutton2right.png", 40, 140, RECTS(kButtonCap), 0, 0, 0, 0, NOHS, -1, -1},
    {"windowframe.png", 128, 16, NORECTS, 16, 16, 8, 8, NOHS, -1, -1},
    // Front end: the tiled backdrops of the main menu and the action map (eight 256 x 256 JPEG
    // pieces each, packed as the tiled background blits them), headings and buttons.
    WHOLE("title1.jpg", 256, 256, k256), WHOLE("title2.jpg", 256, 256, k256),
    WHOLE("title3.jpg", 256, 256, k256), WHOLE("title4.jpg", 256, 256, k256),
    WHOLE("title5.jpg", 256, 256, k256), WHOLE("title6.jpg", 256, 256, k256),
    WHOLE("title7.jpg", 256, 256, k256), WHOLE("title8.jpg", 256, 256, k256),
    WHOLE("map1.jpg", 256, 256, k256), WHOLE("map2.jpg", 256, 256, k256),
    WHOLE("map3.jpg", 256, 256, k256), WHOLE("map4.jpg", 256, 256, k256),
    WHOLE("map5.jpg", 256, 256, k256), WHOLE("map6.jpg", 256, 256, k256),
    WHOLE("map7.jpg", 256, 256, k256), WHOLE("map8.jpg", 256, 256, k256),
    WHOLE("titlebutton1.png", 250, 256, kTitleButton1),
    WHOLE("titlebutton2.png", 175, 256, kTitleButton2),
    WHOLE("menubuttons.png", 246, 244, kMenuButtons),
    WHOLE("menubuttons2.png", 190, 152, kMenuButtons2),
    GRID("selectgameheading.png", 512, 128, 256, 128, 2),
    WHOLE("selectgamebuttons1.png", 145, 256, kSelectGame1),
    WHOLE("selectgamebuttons2.png", 171, 256, kSelectGame2),
    GRID("selectlevelheading.png", 512, 128, 256, 128, 2),
    GRID("mapbutton.png", 156, 39, 39, 39, 4),
    GRID("levelbuttons.png", 256, 64, 64, 64, 4),
    GRID("medals.png", 96, 32, 32, 32, 3),
    WHOLE("radiobuttons.png", 112, 108, kRadioButtons),
    WHOLE("menutitles1.png", 256, 256, kTitleHalves),
    WHOLE("menutitles2.png", 256, 256, kTitleHalves),
    // Logos, comic panels and their buttons, help pictures.
    WHOLE("logoleft.jpg", 256, 256, k256), WHOLE("logoright.jpg", 256, 256, k256),
    WHOLE("shoalgatetl.jpg", 256, 256, k256), WHOLE("shoalgatetr.jpg", 256, 256, k256),
    WHOLE("shoalgatebl.jpg", 256, 256, k256), WHOLE("shoalgatebr.jpg", 256, 256, k256),
    WHOLE("scene1frame01.jpg", 256, 256, k256), WHOLE("scene1frame02.jpg", 256, 256, k256),
    WHOLE("scene1frame03.jpg", 256, 256, k256), WHOLE("scene1frame04.jpg", 256, 256, k256),
    WHOLE("scene1frame05.jpg", 256, 256, k256), WHOLE("scene1frame06.jpg", 256, 256, k256),
    WHOLE("scene1frame07.jpg", 256, 256, k256), WHOLE("scene1frame08.jpg", 256, 256, k256),
    WHOLE("scene1frame09.jpg", 256, 256, k256), WHOLE("scene1frame10.jpg", 256, 256, k256),
    WHOLE("scene1frame11.jpg", 256, 256, k256),
    WHOLE("scene2frame1.jpg", 256, 256, k256), WHOLE("scene2frame2.jpg", 256, 256, k256),
    WHOLE("scene2frame3.jpg", 256, 256, k256), WHOLE("scene2frame4.jpg", 256, 256, k256),
    WHOLE("scene2frame5.jpg", 256, 256, k256), WHOLE("scene2frame6.jpg", 256, 256, k256),
    WHOLE("scene3frame1.jpg", 256, 256, k256), WHOLE("scene3frame2.jpg", 256, 256, k256),
    WHOLE("scene3frame3.jpg", 256, 256, k256),
    WHOLE("scene4frame1.jpg", 256, 256, k256), WHOLE("scene4frame2.jpg", 256, 256, k256),
    WHOLE("scene4frame3.jpg", 256, 256, k256),
    WHOLE("scene5frame1.jpg", 256, 256, k256), WHOLE("scene5frame2.jpg", 256, 256, k256),
    WHOLE("scene5frame3.jpg", 256, 256, k256), WHOLE("scene5frame4.jpg", 256, 256, k256),
    WHOLE("scenebuttons.png", 71, 152, kSceneButtons),
    WHOLE("spacebar.png", 256, 115, kSpaceBar),
    WHOLE("mouse.png", 256, 256, k256),
    WHOLE("wasd.png", 256, 212, kWasd),
    WHOLE("mousehighlight.png", 64, 64, k64),
    // Tile sets.
    WATER_SLOT("water1.png", BAKE_THEME_BASE),
    WATER_SLOT("sunsetwater1.png", BAKE_THEME_SUNSET),
    WATER_SLOT("volcanowater1.png", BAKE_THEME_VOLCANO),
    WATER_SLOT("alienwater1.png", BAKE_THEME_ALIEN),
    SAND_SLOT("islandsand.png", BAKE_THEME_BASE),
    SAND_SLOT("sunsetislandsand.png", BAKE_THEME_SUNSET),
    SAND_SLOT("snowislandsand.png", BAKE_THEME_SNOW),
    SAND_SLOT("volcanoislandsand.png", BAKE_THEME_VOLCANO),
    SAND_SLOT("alienislandsand.png", BAKE_THEME_ALIEN),
    SKY_SLOT("watersky.png", BAKE_THEME_BASE),
    SKY_SLOT("sunsetwatersky.png", BAKE_THEME_SUNSET),
    SKY_SLOT("snowwatersky.png", BAKE_THEME_SNOW),
    SKY_SLOT("volcanowatersky.png", BAKE_THEME_VOLCANO),
    SKY_SLOT("alienwatersky.png", BAKE_THEME_ALIEN),
    ROCK_SLOT("rock.png", BAKE_THEME_BASE),
    ROCK_SLOT("snowrock.png", BAKE_THEME_SNOW),
    ROCK_SLOT("volcanorock.png", BAKE_THEME_VOLCANO),
    ROCK_SLOT("alienrock.png", BAKE_THEME_ALIEN),
    DROP_SLOT("waterdrop.png", BAKE_THEME_BASE),
    DROP_SLOT("volcanowaterdrop.png", BAKE_THEME_VOLCANO),
    DROP_SLOT("alienwaterdrop.png", BAKE_THEME_ALIEN),
    CORAL_SLOT("coral.png", BAKE_THEME_BASE),
    CORAL_SLOT("snowcoral.png", BAKE_THEME_SNOW),
    CORAL_SLOT("volcanocoral.png", BAKE_THEME_VOLCANO),
    CORAL_SLOT("aliencoral.png", BAKE_THEME_ALIEN),
    ORNAMENT_SLOT("ornaments.png", BAKE_THEME_BASE),
    ORNAMENT_SLOT("snowornaments.png", BAKE_THEME_SNOW),
    ORNAMENT_SLOT("volcanoornaments.png", BAKE_THEME_VOLCANO),
    ORNAMENT_SLOT("alienornaments.png", BAKE_THEME_ALIEN),
};

// The game's theme table: file of each slot in each tile set.
const char* const kThemeFiles[BAKE_THEME_COUNT][BAKE_SLOT_COUNT] = {
    {"water1.png", "islandsand.png", "watersky.png", "rock.png", "waterdrop.png", "coral.png", "ornaments.png"},
    {"sunsetwater1.png", "sunsetislandsand.png", "sunsetwatersky.png", "rock.png", "waterdrop.png", "coral.png",
     "ornaments.png"},
    {"water1.png", "snowislandsand.png", "snowwatersky.png", "snowrock.png", "waterdrop.png", "snowcoral.png",
     "snowornaments.png"},
    {"volcanowater1.png", "volcanoislandsand.png", "volcanowatersky.png", "volcanorock.png", "volcanowaterdrop.png",
     "volcanocoral.png", "volcanoornaments.png"},
    {"alienwater1.png", "alienislandsand.png", "alienwatersky.png", "alienrock.png", "alienwaterdrop.png",
     "aliencoral.png", "alienornaments.png"},
};

// Read as piece number, source rectangle and target corner, pieces 1-6 cover a 768 x 512 area
// whole. Two 256 x 88 strips of piece 7 fill part of the band at y 512, and five cuts of piece 8
// fill the 32-wide column at x 768 and the rest of that band. Together they cover 800 x 600 with
// no gap or overlap.
const BakeTiledBlit kTiledBlits[] = {
    {1, {0, 0, 256, 256}, 0, 0},      {2, {0, 0, 256, 256}, 256, 0},    {3, {0, 0, 256, 256}, 512, 0},
    {4, {0, 0, 256, 256}, 0, 256},    {5, {0, 0, 256, 256}, 256, 256},  {6, {0, 0, 256, 256}, 512, 256},
    {7, {0, 0, 256, 88}, 0, 512},     {7, {0, 128, 256, 216}, 256, 512}, {8, {0, 0, 32, 256}, 768, 0},
    {8, {32, 0, 64, 256}, 768, 256},  {8, {64, 0, 96, 88}, 768, 512},   {8, {96, 0, 224, 88}, 512, 512},
    {8, {96, 88, 224, 176}, 640, 512},
};

// Each place is a 39 x 39 box from its corner, with right and bottom exclusive.
#define PLACE(x, y) {x, y, x + 39, y + 39}
// Exactly 50 initialisers fill the fixed size, and indices 0-49 are the ones kMapLabels' ranges
// cover.
const BakeRect kMapPlaces[50] = {
    PLACE(85, 232),  PLACE(28, 252),  PLACE(19, 163),  PLACE(70, 131),  PLACE(128, 140), PLACE(186, 146),
    PLACE(243, 135), PLACE(290, 168), PLACE(277, 216), PLACE(247, 255), PLACE(199, 281), PLACE(157, 288),
    PLACE(109, 292), PLACE(70, 306),  PLACE(60, 355),  PLACE(100, 378), PLACE(148, 387), PLACE(207, 377),
    PLACE(250, 354), PLACE(285, 326), PLACE(336, 332), PLACE(367, 360), PLACE(414, 342), PLACE(403, 285),
    PLACE(467, 304), PLACE(447, 376), PLACE(375, 415), PLACE(394, 468), PLACE(475, 425), PLACE(495, 353),
    PLACE(457, 222), PLACE(446, 147), PLACE(494, 175), PLACE(513, 247), PLACE(556, 214), PLACE(530, 146),
    PLACE(515, 82),  PLACE(576, 93),  PLACE(613, 148), PLACE(618, 207), PLACE(568, 340), PLACE(585, 407),
    PLACE(628, 370), PLACE(629, 310), PLACE(673, 286), PLACE(703, 325), PLACE(680, 373), PLACE(644, 414),
    PLACE(668, 468), PLACE(724, 448),
};
#undef PLACE

// The last two numbers of the five entries run 0-19, 20-29, 30-39, 40-45 and 46-49, covering each
// of the 50 place indices once and in order.
const BakeMapLabel kMapLabels[] = {
    {"Coral Reef", 150, 100, 0, 19},    {"Sunset Bay", 318, 494, 20, 29}, {"Frozen North", 420, 98, 30, 39},
    {"Fire Reef", 600, 492, 40, 45},    {"Alien Sea", 752, 499, 46, 49},
};

} // namespace

// The four accessors hand out the static tables with their element counts, taken from sizeof so
// the counts follow any edit to the tables. `count` must not be null, and the tables last for the
// whole run.
const BakeRect* bakeMapPlaces(size_t* count)
{
    *count = sizeof(kMapPlaces) / sizeof(kMapPlaces[0]);
    return kMapPlaces;
}

const BakeMapLabel* bakeMapLabels(size_t* count)
{
    *count = sizeof(kMapLabels) / sizeof(kMapLabels[0]);
    return kMapLabels;
}

const BakeTiledBlit* bakeTiledBlits(size_t* count)
{
    *count = sizeof(kTiledBlits) / sizeof(kTiledBlits[0]);
    return kTiledBlits;
}

const BakePicture* bakePictureTable(size_t* count)
{
    *count = sizeof(kPictures) / sizeof(kPictures[0]);
    return kPictures;
}

// Returns null for a theme or slot out of range. Several themes share a file: sunset takes base's
// rock.png, waterdrop.png, coral.png and ornaments.png, and snow takes water1.png and
// waterdrop.png.
const char* bakeThemeFile(int theme, int slot)
{
    if (theme < 0 || theme >= BAKE_THEME_COUNT || slot < 0 || slot >= BAKE_SLOT_COUNT)
        return nullptr;
    return kThemeFiles[theme][slot];
}

// A linear scan with an exact, case-sensitive strcmp. The first entry with the name wins, and null
// means the name is not in the table.
const BakePicture* bakeFindPicture(const char* file)
{
    for (const BakePicture& p : kPictures)
        if (strcmp(p.file, file) == 0)
            return &p;
    return nullptr;
}

// A case-sensitive ".jpg" suffix test, so ".JPG", ".jpeg" and names shorter than four characters
// give false.
bool bakeIsJpeg(const BakePicture& p)
{
    size_t n = strlen(p.file);
    return n >= 4 && strcmp(p.file + n - 4, ".jpg") == 0;
}

// Rectangle frames come first, then grid cells. Integer division drops partial cells at the right
// and bottom; a negative cellCount takes every cell, and a larger one is cut to the grid. A 256 x
// 192 sheet of 64 x 64 cells gives 4 x 3 = 12, and WHOLE entries, with zero cell sizes, count only
// their rectangles.
int bakeFrameCount(const BakePicture& p)
{
    int grid = 0;
    if (p.cellWidth > 0 && p.cellHeight > 0) {
        int cells = (p.width / p.cellWidth) * (p.height / p.cellHeight);
        grid = p.cellCount < 0 ? cells : (p.cellCount < cells ? p.cellCount : cells);
    }
    return p.rectCount + grid;
}

// Indices below rectCount come from the table; the rest number cells row by row after the
// rectangles. The index is not range-checked.
BakeRect bakeFrameRect(const BakePicture& p, int index)
{
    if (index < p.rectCount)
        return p.rects[index];
    int cell = index - p.rectCount;
    // Guards the division: a zero cell width, or a sheet narrower than one cell, counts as one
    // column.
    int columns = p.cellWidth > 0 ? p.width / p.cellWidth : 1;
    if (columns < 1)
        columns = 1;
    int c = cell % columns, r = cell / columns;
    // With 64 x 64 cells in a 256-wide sheet (4 columns), cell 5 is column 1, row 1: {64, 64, 128,
    // 128}.
    return BakeRect{c * p.cellWidth, r * p.cellHeight, (c + 1) * p.cellWidth, (r + 1) * p.cellHeight};
}
