// The sprite bank's table of sheets, their frames and hotspots.
#include "FB_SpriteBank.h"

#include <cstddef>
#include <vector>

#include "FB_SpriteSheet.h"

namespace {

// Pixel edges in the order left, top, right, bottom, the order addFrame takes them.
struct Rect {
    int32_t left, top, right, bottom;
};

// A view of a static rectangle array: its first element and how many there are.
struct RectList {
    const Rect* rects;
    int32_t count;
};

// Taking the array by reference lets the count come from the array's own length.
template <size_t N>
constexpr RectList rectList(const Rect (&rects)[N])
{
    return RectList{rects, static_cast<int32_t>(N)};
}

// An empty list; cut's loop adds no rectangle frames for it.
const RectList kNoRects = {nullptr, 0};

// A grid cut; cell width 0 cuts nothing.
struct Grid {
    // Passed unchanged to addFrameGrid; the table uses a cell count of -1 for many sheets.
    int32_t cellWidth, cellHeight, cellCount;
};

const Grid kNoGrid = {0, 0, 0};

// One sheet: its file (null for a tile-set sheet, filled by the theme module), the blend
// preset and smoothing, explicit rectangles, then a grid cut.
struct SheetEntry {
    const char* file;
    bool blend, smooth;
    RectList rects;
    Grid grid;
};

// One hotspot: the sheet id, the frame index within it, the x and y offsets, an angle and a
// visible flag, as addHotspot receives them.
struct HotspotEntry {
    int32_t sheet, frame;
    double x, y, angle;
    bool visible;
};

// Rectangles span right minus left by bottom minus top; the second here is 66 x 43 pixels.
const Rect kLaserRects[] = {{0, 0, 50, 31}, {50, 0, 116, 43}, {0, 31, 50, 62},
                            {50, 43, 116, 86}, {0, 98, 128, 128}, {0, 64, 39, 93}};
const Rect kGoldHudRects[] = {{0, 0, 35, 43}, {35, 0, 67, 43}, {67, 0, 100, 43}, {100, 0, 127, 43},
                              {0, 48, 32, 90}, {32, 48, 63, 90}, {63, 48, 128, 96}};
const Rect kTurretRects[] = {{0, 0, 64, 64}, {64, 0, 128, 32}};
const Rect kWaterDropRects[] = {{0, 0, 10, 12}, {10, 0, 30, 20}};
const Rect kMissileRect[] = {{0, 0, 32, 8}};
const Rect k64[] = {{0, 0, 64, 64}};
const Rect k32[] = {{0, 0, 32, 32}};
const Rect k16[] = {{0, 0, 16, 16}};
const Rect kButtonCap[] = {{0, 0, 40, 140}};
const Rect kButtonMiddle[] = {{0, 0, 32, 140}};

// Entry i is the sheet with id i. A longer list would not compile, but a shorter one would leave
// zeroed entries with a null file, which would build blank sheets.
const SheetEntry kSheets[FB_SHEET_COUNT] = {
    {"finbolt1.png", true, true, kNoRects, {128, 64, -1}},
    {"finbolt2.png", true, true, kNoRects, {128, 64, -1}},
    {"finbolt3.png", true, true, kNoRects, {128, 64, -1}},
    {nullptr, true, false, kNoRects, kNoGrid},
    {nullptr, true, false, kNoRects, kNoGrid},
    {nullptr, true, false, kNoRects, kNoGrid},
    {nullptr, true, false, kNoRects, kNoGrid},
    {"laser.png", false, true, rectList(kLaserRects), kNoGrid},
    {"particles.png", false, true, kNoRects, {19, 19, 6}},
    {nullptr, true, true, kNoRects, kNoGrid},
    {"laserfish.png", true, true, kNoRects, {64, 64, -1}},
    {"missile1.png", true, true, rectList(kMissileRect), kNoGrid},
    {"healthhead.png", true, true, rectList(k64), kNoGrid},
    {"golddolphin.png", true, true, kNoRects, {32, 32, -1}},
    {"goldenfishhud.png", true, true, rectList(kGoldHudRects), kNoGrid},
    {"turret.png", true, true, rectList(kTurretRects), kNoGrid},
    {"mines.png", true, true, kNoRects, {64, 64, -1}},
    {"autogun.png", true, true, rectList(k64), kNoGrid},
    {"bird.png", true, true, kNoRects, {128, 64, -1}},
    {"bomb.png", true, true, rectList(k32), kNoGrid},
    {"eel.png", true, true, kNoRects, {128, 32, -1}},
    {nullptr, true, false, kNoRects, kNoGrid},
    {"turtle.png", true, true, kNoRects, {64, 64, -1}},
    {"evileye.png", true, true, rectList(k16), kNoGrid},
    {"shark.png", true, true, kNoRects, {128, 64, -1}},
    {"drone1.png", true, true, rectList(k64), kNoGrid},
    {nullptr, true, true, kNoRects, kNoGrid},
    {"arrow.png", true, true, rectList(k64), kNoGrid},
    {"arrowcursor.png", true, true, rectList(k32), kNoGrid},
    {"crosshaircursor.png", true, true, rectList(k32), kNoGrid},
    {"hand.png", true, true, rectList(k32), kNoGrid},
    {"torpedo1.png", true, true, rectList(k32), kNoGrid},
    {"bullet.png", true, true, rectList(k16), kNoGrid},
    {"powerupicons.png", true, true, kNoRects, {64, 64, 4}},
    {"powerupoverlays.png", true, true, kNoRects, {32, 32, 4}},
    {"ball.png", true, true, kNoRects, {32, 32, 1}},
    {"ballblue.png", true, true, kNoRects, {32, 32, 1}},
    {"textbutton2left.png", true, true, rectList(kButtonCap), kNoGrid},
    {"textbutton2middle.png", true, true, rectList(kButtonMiddle), kNoGrid},
    {"textbutton2right.png", true, true, rectList(kButtonCap), kNoGrid},
};

// The tile-set sheets are cut after the theme module has loaded the first tile set.
const struct {
    // The id of a sheet built by load, cut again with these rectangles and grid once the start
    // hook has run.
    int32_t sheet;
    RectList rects;
    Grid grid;
} kTileSetCuts[] = {
    {FB_SHEET_WATER, kNoRects, {64, 64, -1}},
    {FB_SHEET_ISLANDSAND, kNoRects, {64, 64, -1}},
    {FB_SHEET_SKY, kNoRects, {64, 64, -1}},
    {FB_SHEET_ROCK, kNoRects, {64, 64, -1}},
    {FB_SHEET_WATERDROP, rectList(kWaterDropRects), {10, 12, 1}},
    {FB_SHEET_CORAL, kNoRects, {64, 64, 36}},
    {FB_SHEET_ORNAMENTS, kNoRects, {64, 64, -1}},
};

// In the order each frame's hotspots are numbered.
const HotspotEntry kHotspots[] = {
    // The player's three sheets.
    {FB_SHEET_FINBOLT1, 0, 45, -10, 355, true}, {FB_SHEET_FINBOLT1, 0, 46, 6, 0, true},
    {FB_SHEET_FINBOLT1, 1, 45, -12, 358, true}, {FB_SHEET_FINBOLT1, 1, 46, 4, 0, true},
    {FB_SHEET_FINBOLT1, 2, 44, -14, 359, true}, {FB_SHEET_FINBOLT1, 2, 46, 1, 0, true},
    {FB_SHEET_FINBOLT1, 3, 42, -17, 0, true},   {FB_SHEET_FINBOLT1, 3, 46, -2, 0, true},
    {FB_SHEET_FINBOLT1, 4, 43, -18, 1, true},   {FB_SHEET_FINBOLT1, 4, 46, -2, 0, true},
    {FB_SHEET_FINBOLT1, 5, 43, -17, 0, true},   {FB_SHEET_FINBOLT1, 5, 46, 0, 0, true},
    {FB_SHEET_FINBOLT1, 6, 44, -14, 359, true}, {FB_SHEET_FINBOLT1, 6, 46, 3, 0, true},
    {FB_SHEET_FINBOLT1, 7, 44, -12, 358, true}, {FB_SHEET_FINBOLT1, 7, 46, 6, 0, true},
    {FB_SHEET_FINBOLT2, 0, 45, -12, 357, true}, {FB_SHEET_FINBOLT2, 0, 46, 3, 0, true},
    {FB_SHEET_FINBOLT2, 1, 44, -13, 358, true}, {FB_SHEET_FINBOLT2, 1, 46, 2, 0, true},
    {FB_SHEET_FINBOLT2, 2, 44, -14, 358, true}, {FB_SHEET_FINBOLT2, 2, 46, 2, 0, true},
    {FB_SHEET_FINBOLT2, 3, 44, -14, 358, true}, {FB_SHEET_FINBOLT2, 3, 46, 1, 0, true},
    {FB_SHEET_FINBOLT2, 4, 44, -14, 0, true},   {FB_SHEET_FINBOLT2, 4, 46, 1, 0, true},
    {FB_SHEET_FINBOLT2, 5, 44, -11, 358, true}, {FB_SHEET_FINBOLT2, 5, 44, 6, 0, true},
    {FB_SHEET_FINBOLT2, 6, 44, -6, 0, true},    {FB_SHEET_FINBOLT2, 6, 46, 8, 0, true},
    {FB_SHEET_FINBOLT2, 7, 44, 1, 0, true},     {FB_SHEET_FINBOLT2, 7, 46, 8, 0, false},
    {FB_SHEET_FINBOLT3, 0, 44, -12, 359, true}, {FB_SHEET_FINBOLT3, 0, 40, 3, 0, true},
    {FB_SHEET_FINBOLT3, 1, 25, -13, 352, true}, {FB_SHEET_FINBOLT3, 1, 22, 2, 0, true},
    {FB_SHEET_FINBOLT3, 2, 0, -11, 270, true},  {FB_SHEET_FINBOLT3, 2, -6, 2, 0, true},
    {FB_SHEET_FINBOLT3, 2, 6, 2, 0, true},
    {FB_SHEET_FINBOLT3, 3, 44, -12, 358, true}, {FB_SHEET_FINBOLT3, 3, 45, 3, 0, true},
    {FB_SHEET_FINBOLT3, 4, 44, -12, 358, true}, {FB_SHEET_FINBOLT3, 4, 45, 3, 0, true},
    {FB_SHEET_LASERFISH, 0, 19, 2, 0, true},   {FB_SHEET_LASERFISH, 1, 21, 3, 0, true},
    {FB_SHEET_LASERFISH, 2, 23, 2, 0, true},   {FB_SHEET_LASERFISH, 3, 24, 3, 0, true},
    {FB_SHEET_LASERFISH, 4, 23, 2, 0, true},   {FB_SHEET_LASERFISH, 5, 21, 3, 0, true},
    {FB_SHEET_LASERFISH, 6, 19, 3, 0, true},   {FB_SHEET_LASERFISH, 7, 18, 3, 0, true},
    {FB_SHEET_LASERFISH, 8, 21, 3, 0, true},   {FB_SHEET_LASERFISH, 9, 21, 3, 0, true},
    {FB_SHEET_LASERFISH, 10, 12, 3, 0, true},  {FB_SHEET_LASERFISH, 11, -4, 3, 0, true},
    {FB_SHEET_LASERFISH, 12, -17, 3, 0, true}, {FB_SHEET_LASERFISH, 13, 21, 7, 0, true},
    {FB_SHEET_LASERFISH, 14, 21, 16, 0, true}, {FB_SHEET_LASERFISH, 15, 21, 18, 0, true},
    {FB_SHEET_BIRD, 0, -5, 19, 0, true},  {FB_SHEET_BIRD, 1, -5, 19, 0, true},
    {FB_SHEET_BIRD, 2, -7, 19, 0, true},  {FB_SHEET_BIRD, 3, -9, 19, 0, true},
    {FB_SHEET_BIRD, 4, -10, 19, 0, true}, {FB_SHEET_BIRD, 5, -9, 19, 0, true},
    {FB_SHEET_BIRD, 6, -7, 20, 0, true},  {FB_SHEET_BIRD, 7, 0, 21, 0, true},
    {FB_SHEET_SHARK, 0, 53, 14, 0, true}, {FB_SHEET_SHARK, 1, 53, 14, 0, true},
    {FB_SHEET_SHARK, 2, 53, 14, 0, true}, {FB_SHEET_SHARK, 3, 53, 14, 0, true},
    {FB_SHEET_SHARK, 4, 53, 14, 0, true}, {FB_SHEET_SHARK, 5, 53, 14, 0, true},
    {FB_SHEET_SHARK, 6, 53, 14, 0, true}, {FB_SHEET_SHARK, 7, 53, 14, 0, true},
    {FB_SHEET_EEL, 0, 61, -16, 0, true},  {FB_SHEET_EEL, 0, 61, 18, 0, true},  {FB_SHEET_EEL, 0, -74, 4, 0, true},
    {FB_SHEET_EEL, 1, 61, -16, 0, true},  {FB_SHEET_EEL, 1, 61, 18, 0, true},  {FB_SHEET_EEL, 1, -70, 4, 0, true},
    {FB_SHEET_EEL, 2, 61, -16, 0, true},  {FB_SHEET_EEL, 2, 61, 18, 0, true},  {FB_SHEET_EEL, 2, -64, 4, 0, true},
    {FB_SHEET_EEL, 3, 61, -16, 0, true},  {FB_SHEET_EEL, 3, 61, 18, 0, true},  {FB_SHEET_EEL, 3, -60, 4, 0, true},
    {FB_SHEET_EEL, 4, 61, -16, 0, true},  {FB_SHEET_EEL, 4, 61, 18, 0, true},  {FB_SHEET_EEL, 4, -52, 4, 0, true},
    {FB_SHEET_EEL, 5, 61, -16, 0, true},  {FB_SHEET_EEL, 5, 61, 18, 0, true},  {FB_SHEET_EEL, 5, -47, 4, 0, true},
    {FB_SHEET_EEL, 6, 61, -18, 0, true},  {FB_SHEET_EEL, 6, 61, 20, 0, true},  {FB_SHEET_EEL, 6, -74, 4, 0, true},
    {FB_SHEET_EEL, 7, 61, -18, 0, true},  {FB_SHEET_EEL, 7, 61, 20, 0, true},  {FB_SHEET_EEL, 7, -74, 4, 0, true},
    {FB_SHEET_EEL, 8, 61, -20, 0, true},  {FB_SHEET_EEL, 8, 61, 20, 0, true},  {FB_SHEET_EEL, 8, -74, 4, 0, true},
    {FB_SHEET_EEL, 9, 61, -16, 0, true},  {FB_SHEET_EEL, 9, 61, 18, 0, true},  {FB_SHEET_EEL, 9, -63, 4, 0, true},
    {FB_SHEET_EEL, 10, 38, -18, 0, true}, {FB_SHEET_EEL, 10, 38, 20, 0, true}, {FB_SHEET_EEL, 10, -32, 4, 0, true},
    {FB_SHEET_EEL, 11, 20, -18, 0, true}, {FB_SHEET_EEL, 11, 20, 20, 0, true}, {FB_SHEET_EEL, 11, -24, 4, 0, true},
    {FB_SHEET_EEL, 12, 61, -16, 0, true}, {FB_SHEET_EEL, 12, 61, 18, 0, true}, {FB_SHEET_EEL, 12, -74, 1, 0, true},
    {FB_SHEET_EEL, 13, 61, -16, 0, true}, {FB_SHEET_EEL, 13, 61, 18, 0, true}, {FB_SHEET_EEL, 13, -74, 0, 0, true},
    {FB_SHEET_EEL, 14, 61, -16, 0, true}, {FB_SHEET_EEL, 14, 61, 18, 0, true}, {FB_SHEET_EEL, 14, -74, -3, 0, true},
    {FB_SHEET_EEL, 15, 61, -16, 0, true}, {FB_SHEET_EEL, 15, 61, 18, 0, true}, {FB_SHEET_EEL, 15, -74, -5, 0, true},
    {FB_SHEET_LASER, 4, -63, 0, 0, true},
    {FB_SHEET_MISSILE1, 0, -16, 0, 180, true},
    {FB_SHEET_TURRET, 1, -17, 0, 0, true},
    {FB_SHEET_TURRET, 1, 24, 0, 0, true},
    {FB_SHEET_AUTOGUN, 0, 30, 0, 0, true},
    {FB_SHEET_BOMB, 0, 6, 0, 0, true},
    {FB_SHEET_DRONE1, 0, 26, -2, 0, true},      {FB_SHEET_DRONE1, 0, 2, -30, 0, true},
    {FB_SHEET_DRONE1, 0, 2, 31, 0, true},
    {FB_SHEET_TORPEDO1, 0, -16, 0, 180, true},
};

// Owns the sheets, indexed by sheet id; after unload it keeps its length with every entry null.
std::vector<FB_SpriteSheet*> s_sheets;
// Optional callbacks, null when unset; load calls start after building the sheets, and unload
// calls stop before freeing them.
FB_SpriteBank::TileSetHook s_tileSetStart = nullptr;
FB_SpriteBank::TileSetHook s_tileSetStop = nullptr;

// Explicit rectangles are added before the grid, so they take the first frame numbers; the water
// drop gets its two rectangles and then its grid cell.
void cut(FB_SpriteSheet* sheet, const RectList& list, const Grid& grid)
{
    for (int32_t i = 0; i < list.count; ++i)
        sheet->addFrame(list.rects[i].left, list.rects[i].top, list.rects[i].right, list.rects[i].bottom);
    if (grid.cellWidth > 0)
        sheet->addFrameGrid(grid.cellWidth, grid.cellHeight, grid.cellCount);
}

void freeSheets()
{
    // Deleting in place without shrinking the vector makes get return null rather than a freed
    // pointer between unload and the next load.
    for (FB_SpriteSheet*& sheet : s_sheets) {
        delete sheet;
        sheet = nullptr;
    }
}

} // namespace

namespace FB_SpriteBank {

void setTileSetHooks(TileSetHook start, TileSetHook stop)
{
    s_tileSetStart = start;
    s_tileSetStop = stop;
}

void load()
{
    // A second load replaces the first rather than leaking it.
    freeSheets();
    // clear only drops the nulled slots, so the table's ids map to push_back order below.
    s_sheets.clear();
    s_sheets.reserve(FB_SHEET_COUNT);
    for (int32_t i = 0; i < FB_SHEET_COUNT; ++i) {
        const SheetEntry& e = kSheets[i];
        // A sheet without a file is built blank with the same blend and smoothing settings.
        FB_SpriteSheet* sheet = e.file ? new FB_SpriteSheet(e.file, e.blend, e.smooth)
                                       : new FB_SpriteSheet(e.blend, e.smooth);
        // Frames must exist before hotspots can attach, so cutting comes first.
        cut(sheet, e.rects, e.grid);
        // Each sheet scans the whole hotspot table; entries for the same frame are added in table
        // order, which fixes their numbering.
        for (const HotspotEntry& h : kHotspots) {
            // A sheet whose picture is missing lacks its grid frames and their hotspots.
            if (h.sheet == i && sheet->getFrame(h.frame))
                sheet->getFrame(h.frame)->addHotspot(h.visible, h.x, h.y, h.angle);
        }
        s_sheets.push_back(sheet);
    }
    // The start hook runs only after every sheet exists, so it can reach the tile-set sheets
    // through get.
    if (s_tileSetStart)
        s_tileSetStart();
    for (const auto& c : kTileSetCuts)
        cut(s_sheets[static_cast<size_t>(c.sheet)], c.rects, c.grid);
}

void unload()
{
    // The stop hook runs while the sheets still exist; freeing them follows.
    if (s_tileSetStop)
        s_tileSetStop();
    freeSheets();
}

FB_SpriteSheet* get(int32_t index)
{
    // Also null before the first load, when the vector is empty.
    if (index < 0 || index >= getSheetCount())
        return nullptr;
    return s_sheets[static_cast<size_t>(index)];
}

void replace(int32_t index, const std::string& file)
{
    // An unknown index is ignored; otherwise the existing sheet object loads the new file, so
    // pointers to it stay the same.
    if (FB_SpriteSheet* sheet = get(index))
        sheet->load(file);
}

int32_t getSheetCount()
{
    return static_cast<int32_t>(s_sheets.size());
}

} // namespace FB_SpriteBank
