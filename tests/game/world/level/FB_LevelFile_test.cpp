// The level file: exact sizes, version 0 defaults, back rows of other widths, placements
// outside the level dropped on write, byte-identical round trips, and a table of damaged files
// each refused with the whole level in memory unchanged.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FB_ByteGrid.h"
#include "FB_LevelFile.h"
#include "FB_Themes.h"
#include "FB_TileLayer.h"
#include "FB_LevelFixture.h"
#include "ZLog.h"
#include "game/framework/base/FB_TestFiles.h"

using fbtest::Bytes;
using namespace fblevel;

namespace {

// Part boundaries of an 800 x 600 level (every layer 14 x 11, grids 14 x 11) with n placements.
struct SmallLayout {
    // Byte offsets assume the 8-byte header of version and theme, eight layers of 332 bytes each
    // (two ints for size, 154 int16 tiles, two doubles for the cut lines), then the collision and
    // substance grids of 162 bytes each (two ints and one byte per cell); n is the number of
    // placements stored.
    explicit SmallLayout(int32_t n) : placements(n) {}
    int32_t placements;
    // 8 + 308 + 16 = 332 bytes per layer.
    static const size_t LAYER = 8 + 154 * 2 + 16;
    static const size_t GRID = 8 + 154;
    size_t layer(int32_t i) const { return 8 + LAYER * static_cast<size_t>(i); }
    // Collision starts at 8 + 8 * 332 = 2664, substance at 2826, the size doubles at 2988.
    size_t collision() const { return layer(8); }
    size_t substance() const { return collision() + GRID; }
    size_t size() const { return substance() + GRID; }
    // Width, height and clip level are three doubles (24 bytes); four int bounds follow, then the
    // placement count.
    size_t bounds() const { return size() + 24; }
    size_t count() const { return bounds() + 16; }
    // Each placement is 14 ints (56 bytes) after the 4-byte count; with three placements exit() is
    // 3032 + 168 = 3200.
    size_t exit() const { return count() + 4 + 56 * static_cast<size_t>(placements); }
    // Exit x and y take 16 bytes, three race times 24, three int scores plus the double time limit
    // 20, the mode int 4; with no placements end() is 3096, and with three it is 3264.
    size_t race() const { return exit() + 16; }
    size_t stunt() const { return race() + 24; }
    size_t mode() const { return stunt() + 20; }
    size_t end() const { return mode() + 4; }
};

// Both write the value's raw bytes in the host's order over bytes already present, so the offset
// must leave room inside the buffer.
void putInt32At(Bytes& b, size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }
void putDoubleAt(Bytes& b, size_t at, double v) { std::memcpy(&b[at], &v, 8); }

class LevelFileTest : public LevelFixture {
protected:
    // An 800 x 600 level with tiles, shapes, substances, three placements and unusual goals.
    void makeSmallLevel()
    {
        // The values set below are each uncommon enough that a read which skipped one would show
        // in the later checks.
        ASSERT_TRUE(FB_World::setLevelSize(800, 600));
        FB_Themes::selectTheme(2);
        FB_World::getLayer(FB_LAYER_FRONT1)->setTile(3, 4, 17);
        FB_World::getLayer(FB_LAYER_BACK_WATER)->setTile(0, 2, 215);
        FB_World::getLayer(FB_LAYER_BACK_WATER)->setTile(1, 2, 214);
        FB_World::getCollisionGrid()->set(5, 6, 13);
        FB_World::getSubstanceGrid()->set(5, 5, 2);
        FB_PlacementList::add(0, 100, 120);
        FB_PlacementList::add(24, 200, 220);
        FB_PlacementList::add(3, 300, 320);
        FB_PlacementList::get(2)->vars[3] = -7;
        FB_LevelGoal::setExitPoint(700, 500);
        FB_RaceGoals::setBronzeTime(30);
        FB_RaceGoals::setSilverTime(25);
        FB_RaceGoals::setGoldTime(21.5);
        FB_Medals::setBronzeScore(10);
        FB_Medals::setSilverScore(20);
        FB_Medals::setGoldScore(30);
        FB_Medals::setTimeLimit(45);
        FB_GameMode::setMode(FB_MODE_RACE);
    }

    Bytes written(const std::string& name)
    {
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void.
        EXPECT_TRUE(FB_LevelFile::write(folder.file(name).c_str()));
        return fbtest::readFile(folder.file(name));
    }
};

TEST_F(LevelFileTest, SizesFollowTheParts)
{
    // The level size the fixture starts with gives this byte count; 800 x 600 with no placements
    // matches SmallLayout(0).end(), 3096.
    EXPECT_EQ(written("default.lvl").size(), 142748u);
    ASSERT_TRUE(FB_World::setLevelSize(800, 600));
    EXPECT_EQ(written("small.lvl").size(), 3096u);
}

TEST_F(LevelFileTest, LoadSaveLoadIsByteIdentical)
{
    makeSmallLevel();
    const Bytes first = written("a.lvl");
    ASSERT_EQ(first.size(), SmallLayout(3).end());
    // Resetting the world, the placements and the theme means every value checked below can only
    // come from the read.
    FB_World::init();
    FB_PlacementList::clear();
    FB_Themes::selectTheme(0);
    ASSERT_TRUE(FB_LevelFile::read(folder.file("a.lvl").c_str()));
    EXPECT_EQ(FB_Themes::getTheme(), 2);
    EXPECT_EQ(FB_World::getLevelWidth(), 800);
    EXPECT_EQ(FB_PlacementList::count(), 3);
    EXPECT_EQ(FB_PlacementList::get(2)->vars[3], -7);
    // The small level never sets required hoops, yet after the read the count is 1.
    EXPECT_EQ(FB_RaceGoals::getRequiredHoops(), 1);
    EXPECT_EQ(FB_GameMode::getMode(), FB_MODE_RACE);
    EXPECT_EQ(FB_Medals::getTimeLimit(), 45);
    // The fixture's fakes record that the read resized the grid to the new width.
    EXPECT_EQ(fakes().gridWidth, 800);
    EXPECT_TRUE(FB_World::isMapLoaded());
    // The back row 215, 214 continues alternating to the row's end, and stays so.
    EXPECT_EQ(FB_World::getLayer(FB_LAYER_BACK_WATER)->getTile(13, 2), 214);
    const Bytes second = written("b.lvl");
    ASSERT_TRUE(FB_LevelFile::read(folder.file("b.lvl").c_str()));
    // After one round the output is stable: writing what was read again gives the same bytes.
    EXPECT_EQ(written("c.lvl"), second);
    // Only the back row's continuation differs from the first file.
    ASSERT_EQ(second.size(), first.size());
}

TEST_F(LevelFileTest, VersionZeroEndsAfterTheExitAndGetsTheDefaults)
{
    makeSmallLevel();
    const Bytes v1 = written("v1.lvl");
    Bytes b = v1;
    const SmallLayout layout(3);
    // Cutting at race() ends the file right after the exit point, and writing 0 into the first int
    // marks it as version 0, which stores no goals or mode.
    b.resize(layout.race());
    putInt32At(b, 0, 0);
    ASSERT_TRUE(fbtest::writeFile(folder.file("v0.lvl"), b));
    ASSERT_TRUE(FB_LevelFile::read(folder.file("v0.lvl").c_str()));
    EXPECT_EQ(FB_LevelFile::getFileVersion(), 0);
    EXPECT_EQ(FB_RaceGoals::getBronzeTime(), 20);
    EXPECT_EQ(FB_RaceGoals::getSilverTime(), 18);
    EXPECT_EQ(FB_RaceGoals::getGoldTime(), 17);
    EXPECT_EQ(FB_Medals::getBronzeScore(), 1000);
    EXPECT_EQ(FB_Medals::getSilverScore(), 2000);
    EXPECT_EQ(FB_Medals::getGoldScore(), 3000);
    EXPECT_EQ(FB_Medals::getTimeLimit(), 60);
    EXPECT_EQ(FB_GameMode::getMode(), FB_MODE_ACTION);
    // The exit point is still read from a version 0 file; only the later parts take defaults.
    EXPECT_EQ(FB_LevelGoal::getExitX(), 700);
    // A file of a later version reads like version 1.
    b = v1;
    // The full version 1 body is kept, so the race mode set in makeSmallLevel must come back.
    putInt32At(b, 0, 7);
    ASSERT_TRUE(fbtest::writeFile(folder.file("v7.lvl"), b));
    ASSERT_TRUE(FB_LevelFile::read(folder.file("v7.lvl").c_str()));
    EXPECT_EQ(FB_GameMode::getMode(), FB_MODE_RACE);
}

// A small level file whose back water layer is stored with the given columns: each row ends
// in its own tile (row 0: code 3, row 1: 215 214 215, row 2: empty).
Bytes fileWithBackRows(const Bytes& model, int32_t columns)
{
    // Keeps the model's version and theme, then writes the first layer, the back water layer, with
    // the given column count and 11 rows.
    Bytes b(model.begin(), model.begin() + 8);
    fbtest::putInt(b, columns);
    fbtest::putInt(b, 11);
    for (int32_t row = 0; row < 11; ++row) {
        for (int32_t c = 0; c < columns; ++c) {
            int16_t code = 0;
            if (row == 0 && c == 4)
                code = 3;
            if (row == 1 && c < 3)
                code = c == 1 ? 214 : 215;
            fbtest::putInt16(b, code);
        }
    }
    const size_t rest = SmallLayout::LAYER - 16;   // the original grid's bytes
    // The model's bytes resume at its first layer's two cut-line doubles, so everything after the
    // replaced tiles is the model's own.
    b.insert(b.end(), model.begin() + 8 + rest, model.end());
    return b;
}

TEST_F(LevelFileTest, BackRowsOfOtherWidthsAreWidenedContinuedAndCut)
{
    ASSERT_TRUE(FB_World::setLevelSize(800, 600));
    const Bytes model = written("model.lvl");
    // 20 columns is wider than the level's 14, so the reader must cut; 10 is narrower, so it must
    // widen.
    for (int32_t columns : {20, 10}) {
        SCOPED_TRACE(columns);
        ASSERT_TRUE(fbtest::writeFile(folder.file("back.lvl"), fileWithBackRows(model, columns)));
        ASSERT_TRUE(FB_LevelFile::read(folder.file("back.lvl").c_str()));
        const FB_TileLayer* back = FB_World::getLayer(FB_LAYER_BACK_WATER);
        ASSERT_EQ(back->getColumns(), 14);
        // For both widths, columns 4 to 13 of row 0 are expected to read as 3, although the file
        // stores 3 only in column 4.
        for (int32_t c = 4; c < 14; ++c)
            EXPECT_EQ(back->getTile(c, 0), 3) << c;
        // Row 1's three stored tiles are expected to go on alternating 215, 214 past column 2.
        const int16_t row1[6] = {215, 214, 215, 214, 215, 214};
        for (int32_t c = 0; c < 6; ++c)
            EXPECT_EQ(back->getTile(c, 1), row1[c]) << c;
        // Row 2 stores only zeros and must stay empty to its end.
        EXPECT_EQ(back->getTile(13, 2), 0);
    }
}

// An independent writer: a level of 1000.5 x 700.25 (clip level 300.75) built field by field
// with the cell counts the size rule gives, so that reading resizes nothing. Each layer's
// cut lines are the caller's.
struct RawLevel {
    // -1 in every slot is the "no cut line" case; callers replace single entries.
    double above[FB_LAYER_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1};
    double below[FB_LAYER_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int32_t bounds[4] = {0, 1000, 0, 700};

    Bytes bytes() const
    {
        // Parallax 0 and 0.5 layers fall back to one screen (14 x 11); parallax 1 has
        // round(1000.5 / 64) = 16 columns and round(700.25 / 64) = 11 rows.
        const int32_t columns[FB_LAYER_COUNT] = {14, 14, 14, 14, 16, 16, 16, 16};
        Bytes b;
        fbtest::putInt(b, 1);
        fbtest::putInt(b, 3);
        for (int32_t i = 0; i < FB_LAYER_COUNT; ++i) {
            fbtest::putInt(b, columns[i]);
            fbtest::putInt(b, 11);
            for (int32_t r = 0; r < 11; ++r) {
                for (int32_t c = 0; c < columns[i]; ++c)
                    fbtest::putInt16(b, static_cast<int16_t>(c == columns[i] - 1 && r == i ? 3 + i : 0));
            }
            fbtest::putDouble(b, above[i]);
            fbtest::putDouble(b, below[i]);
        }
        // The collision grid, then the substance grid, each 16 x 11 and cycling from 0 up to its
        // highest allowed value (13 for shapes, 2 for substances), which are the first values the
        // damaged-file test rejects.
        for (uint8_t highest : {13, 2}) {
            fbtest::putInt(b, 16);
            fbtest::putInt(b, 11);
            for (int32_t cell = 0; cell < 16 * 11; ++cell)
                b.push_back(static_cast<uint8_t>(cell % (highest + 1)));
        }
        fbtest::putDouble(b, 1000.5);
        fbtest::putDouble(b, 700.25);
        fbtest::putDouble(b, 300.75);
        for (int32_t bound : bounds)
            fbtest::putInt(b, bound);
        fbtest::putInt(b, 1);
        for (int32_t v : {0, 100, 200, 5, -6, 45, 1, 2, 3, 4, 5, 6, 7, 8})
            fbtest::putInt(b, v);
        fbtest::putDouble(b, 900.5);
        fbtest::putDouble(b, 600.25);
        // Fractional times and time limit check that the doubles are written back exactly.
        for (double t : {30.5, 25.0, 20.0})
            fbtest::putDouble(b, t);
        for (int32_t score : {100, 200, 300})
            fbtest::putInt(b, score);
        fbtest::putDouble(b, 45.5);
        fbtest::putInt(b, FB_MODE_STUNT);
        return b;
    }
};

TEST_F(LevelFileTest, AnotherWritersLevelLoadsAsStoredAndSavesBackByteIdentical)
{
    RawLevel none;
    RawLevel gamePattern;
    // Lines at the same fractional value as the clip level on both water layers.
    gamePattern.below[FB_LAYER_BACK_WATER] = gamePattern.below[FB_LAYER_MID_WATER] = 300.75;
    RawLevel otherLayers;
    otherLayers.above[FB_LAYER_FRONT1] = 1234.5;
    otherLayers.below[FB_LAYER_BACK_AIR] = 99.25;
    otherLayers.above[FB_LAYER_MID_AIR] = 10;
    otherLayers.below[FB_LAYER_MID_AIR] = 20;
    otherLayers.above[FB_LAYER_BACK_WATER] = 0;
    otherLayers.below[FB_LAYER_FRONT4] = -7.5;
    const std::pair<const char*, RawLevel> cases[] = {
        {"no cut line on any layer", none},
        {"the water layers cut at a fractional clip level", gamePattern},
        {"lines on other layers", otherLayers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const Bytes stored = c.second.bytes();
        ASSERT_TRUE(fbtest::writeFile(folder.file("other.lvl"), stored));
        // Each case starts from a fresh world, so no value carries over from the case before.
        FB_World::init();
        ASSERT_TRUE(FB_LevelFile::read(folder.file("other.lvl").c_str()));
        EXPECT_EQ(FB_World::getExactLevelWidth(), 1000.5);
        EXPECT_EQ(FB_World::getExactLevelHeight(), 700.25);
        EXPECT_EQ(FB_World::getExactClipLevel(), 300.75);
        // The whole-pixel clip level drops the fraction: 300.75 gives 300.
        EXPECT_EQ(FB_World::getClipLevel(), 300);
        for (int32_t i = 0; i < FB_LAYER_COUNT; ++i) {
            EXPECT_EQ(FB_World::getLayer(i)->getAboveLine(), c.second.above[i]) << i;
            EXPECT_EQ(FB_World::getLayer(i)->getBelowLine(), c.second.below[i]) << i;
        }
        EXPECT_EQ(FB_Themes::getTheme(), 3);
        EXPECT_EQ(FB_PlacementList::get(0)->velY, -6);
        // The byte comparison covers the fractional size, every line and the placement, so any
        // value rounded or dropped on load would show here.
        EXPECT_EQ(written("back.lvl"), stored);
    }
}

// Bounds beyond the level are brought to its edges; inverted ones are kept as stored (the
// camera takes the right and bottom bound last).
TEST_F(LevelFileTest, BoundsOutsideTheLevelAreBroughtToItsEdgesAndInvertedOnesKept)
{
    struct Case {
        int32_t stored[4];
        int32_t loaded[4];
    };
    // The int32 extremes check that clamping does not overflow.
    const int32_t most = std::numeric_limits<int32_t>::max(), least = std::numeric_limits<int32_t>::min();
    const Case cases[] = {
        {{0, 1000, 0, 700}, {0, 1000, 0, 700}},
        {{-50, 5000, -10, 900}, {0, 1000, 0, 700}},
        {{least, most, least, most}, {0, 1000, 0, 700}},
        {{2000, 3000, 800, 900}, {1000, 1000, 700, 700}},
        {{10, 10, 20, 20}, {10, 10, 20, 20}},
        {{900, 100, 650, 50}, {900, 100, 650, 50}},
        {{most, least, most, least}, {1000, 0, 700, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int32_t>(c.stored, c.stored + 4)));
        RawLevel level;
        std::copy(c.stored, c.stored + 4, level.bounds);
        ASSERT_TRUE(fbtest::writeFile(folder.file("bounds.lvl"), level.bytes()));
        ASSERT_TRUE(FB_LevelFile::read(folder.file("bounds.lvl").c_str()));
        EXPECT_EQ(FB_World::getBoundLeft(), c.loaded[0]);
        EXPECT_EQ(FB_World::getBoundRight(), c.loaded[1]);
        EXPECT_EQ(FB_World::getBoundTop(), c.loaded[2]);
        EXPECT_EQ(FB_World::getBoundBottom(), c.loaded[3]);
    }
}

TEST_F(LevelFileTest, InvertedBoundsLoadAndSaveBackUnchanged)
{
    RawLevel level;
    const int32_t inverted[4] = {900, 100, 650, 50};
    std::copy(inverted, inverted + 4, level.bounds);
    const Bytes stored = level.bytes();
    ASSERT_TRUE(fbtest::writeFile(folder.file("inverted.lvl"), stored));
    ASSERT_TRUE(FB_LevelFile::read(folder.file("inverted.lvl").c_str()));
    // Inverted bounds are kept in memory as stored, so the write reproduces every byte.
    EXPECT_EQ(written("back.lvl"), stored);
}

TEST_F(LevelFileTest, PlacementsOutsideTheLevelAreDroppedOnWrite)
{
    ASSERT_TRUE(FB_World::setLevelSize(800, 600));
    FB_PlacementList::add(0, 800 - 10, 100);
    FB_PlacementList::add(0, 800 - 64, 100);
    const Bytes b = written("edge.lvl");
    // One placement left gives SmallLayout(1).end(), 3152 bytes.
    EXPECT_EQ(b.size(), SmallLayout(1).end());
    ASSERT_EQ(FB_PlacementList::count(), 1);
    EXPECT_EQ(FB_PlacementList::get(0)->x, 800 - 64);
}

TEST_F(LevelFileTest, AWriteThatCannotBeMadeFails)
{
    // The subfolder does not exist, so the file cannot be created and write returns false.
    EXPECT_FALSE(FB_LevelFile::write(folder.file("missing/x.lvl").c_str()));
}

// A level that does not open is logged with what really failed, not always as missing.
TEST_F(LevelFileTest, AFileThatDoesNotOpenSaysWhy)
{
    // A folder, a named pipe and a link that points at itself each fail in a different way, and
    // the log must name each one.
    ASSERT_EQ(0, mkdir(folder.file("folder.lvl").c_str(), 0700));
    ASSERT_EQ(0, mkfifo(folder.file("pipe.lvl").c_str(), 0600));
    ASSERT_EQ(0, symlink("loop.lvl", folder.file("loop.lvl").c_str()));
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"missing.lvl", "No such file or directory"},
        {"folder.lvl", "Is a directory"},
        {"pipe.lvl", "not a regular file"},
        {"loop.lvl", "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        ZLog::reset();
        const std::string path = folder.file(c.name);
        EXPECT_FALSE(FB_LevelFile::read(path.c_str())) << c.name;
        const std::string line = "Level: cannot load " + path + " (" + c.why + "), ERROR";
        // Only the expected line is searched for in the in-memory log, which is reset before each
        // case.
        EXPECT_NE(nullptr, std::strstr(ZLog::getMemoryText(), line.c_str())) << ZLog::getMemoryText();
    }
}

// A named corruption that writes into a copy of the good file at offsets taken from its layout.
struct Damage {
    const char* name;
    void (*apply)(Bytes& b, const SmallLayout& l);
};

TEST_F(LevelFileTest, DamagedFilesChangeNothing)
{
    makeSmallLevel();
    const Bytes good = written("good.lvl");
    const SmallLayout l(3);
    // The level in memory is a different one, so any change shows.
    FB_World::init();
    FB_PlacementList::clear();
    FB_PlacementList::add(5, 400, 400);
    FB_Themes::selectTheme(1);
    FB_LevelGoal::setExitPoint(11, 12);
    FB_GameMode::setMode(FB_MODE_STUNT);
    FB_RaceGoals::setRequiredHoops(9);
    const Bytes before = written("before.lvl");

    // Each entry breaks one field; the tile code 301 entry writes the low byte first, as the file
    // is read in little-endian order, and layer(1) - 8 is layer 0's below line.
    std::vector<Damage> damages = {
        {"negative layer columns", [](Bytes& b, const SmallLayout& s) { putInt32At(b, s.layer(3), -1); }},
        {"negative placement count", [](Bytes& b, const SmallLayout& s) { putInt32At(b, s.count(), -1); }},
        {"placement count past the file", [](Bytes& b, const SmallLayout& s) { putInt32At(b, s.count(), 4); }},
        {"huge placement count",
         [](Bytes& b, const SmallLayout& s) { putInt32At(b, s.count(), std::numeric_limits<int32_t>::max()); }},
        {"theme 5", [](Bytes& b, const SmallLayout&) { putInt32At(b, 4, 5); }},
        {"theme -1", [](Bytes& b, const SmallLayout&) { putInt32At(b, 4, -1); }},
        {"tile code 301", [](Bytes& b, const SmallLayout& s) { b[s.layer(5) + 8] = 0x2d, b[s.layer(5) + 9] = 0x01; }},
        {"tile code -1", [](Bytes& b, const SmallLayout& s) { b[s.layer(6) + 8] = 0xff, b[s.layer(6) + 9] = 0xff; }},
        {"shape 14", [](Bytes& b, const SmallLayout& s) { b[s.collision() + 8] = 14; }},
        {"substance 3", [](Bytes& b, const SmallLayout& s) { b[s.substance() + 8] = 3; }},
        {"mode 3", [](Bytes& b, const SmallLayout& s) { putInt32At(b, s.mode(), 3); }},
        {"NaN width",
         [](Bytes& b, const SmallLayout& s) { putDoubleAt(b, s.size(), std::numeric_limits<double>::quiet_NaN()); }},
        {"huge height", [](Bytes& b, const SmallLayout& s) { putDoubleAt(b, s.size() + 8, 1e12); }},
        {"width below 800", [](Bytes& b, const SmallLayout& s) { putDoubleAt(b, s.size(), 799); }},
        {"infinite clip level",
         [](Bytes& b, const SmallLayout& s) { putDoubleAt(b, s.size() + 16, std::numeric_limits<double>::infinity()); }},
        {"NaN layer line",
         [](Bytes& b, const SmallLayout& s) { putDoubleAt(b, s.layer(1) - 8, std::numeric_limits<double>::quiet_NaN()); }},
        {"layer line beyond the largest level",
         [](Bytes& b, const SmallLayout& s) { putDoubleAt(b, s.layer(3) - 16, 65536.5); }},
        {"NaN exit", [](Bytes& b, const SmallLayout& s) { putDoubleAt(b, s.exit(), std::nan("")); }},
        {"infinite race time",
         [](Bytes& b, const SmallLayout& s) { putDoubleAt(b, s.race() + 8, -std::numeric_limits<double>::infinity()); }},
        {"NaN time limit", [](Bytes& b, const SmallLayout& s) { putDoubleAt(b, s.stunt() + 12, std::nan("")); }},
        {"huge grid", [](Bytes& b, const SmallLayout& s) {
             // A 65536 x 65536 layer asks for far more tiles than the file holds.
             putInt32At(b, s.layer(4), 65536);
             putInt32At(b, s.layer(4) + 4, 65536);
         }},
        {"empty file", [](Bytes& b, const SmallLayout&) { b.clear(); }},
    };
    // Truncated at every part boundary and one byte before it.
    const std::vector<size_t> cuts = {4, 8, l.layer(1), l.layer(4), l.layer(8) - 8, l.collision(), l.substance(),
                                      l.size(), l.bounds(), l.count(), l.count() + 4, l.count() + 60, l.exit(),
                                      l.race(), l.stunt(), l.mode(), l.end() - 1};
    std::vector<std::pair<std::string, Bytes>> files;
    for (const Damage& d : damages) {
        Bytes b = good;
        d.apply(b, l);
        files.emplace_back(d.name, b);
    }
    // Each boundary is tried both exactly and one byte short; count() + 60 is where the second
    // placement starts.
    for (size_t cut : cuts) {
        for (size_t at : {cut, cut - 1})
            files.emplace_back("cut at " + std::to_string(at), Bytes(good.begin(), good.begin() + at));
    }
    for (const auto& f : files) {
        SCOPED_TRACE(f.first);
        ASSERT_TRUE(fbtest::writeFile(folder.file("bad.lvl"), f.second));
        // Every damaged or short file must fail, and the byte comparison below shows that none of
        // its parts reached memory.
        EXPECT_FALSE(FB_LevelFile::read(folder.file("bad.lvl").c_str()));
        EXPECT_EQ(FB_RaceGoals::getRequiredHoops(), 9);
        EXPECT_EQ(written("after.lvl"), before);
    }
    // A missing file must leave the level just as untouched.
    EXPECT_FALSE(FB_LevelFile::read(folder.file("no such.lvl").c_str()));
    EXPECT_EQ(written("after.lvl"), before);
    // The good file still reads.
    ASSERT_TRUE(fbtest::writeFile(folder.file("good.lvl"), good));
    // The same bytes undamaged still read, so each refusal above came from its damage; theme 2 is
    // the small level's own.
    EXPECT_TRUE(FB_LevelFile::read(folder.file("good.lvl").c_str()));
    EXPECT_EQ(FB_Themes::getTheme(), 2);
}

} // namespace
