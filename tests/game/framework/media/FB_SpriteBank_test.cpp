// The sprite bank against the baker's table: every sheet gets the frames and hotspots of the
// picture the baker draws for it, the tile-set sheets are cut from the start-up tile set, and
// missing pictures and bad indices are safe.
#include <cstdint>
#include <cstring>

#include "BakeAssets.h"
#include "FB_MediaFixture.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteSheet.h"

namespace {

// Keeps what follows the last '/', or the whole path when there is none: "x/graphics/eel.png"
// gives "eel.png".
std::string baseName(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Pictures load with the baker's sizes, except the files named in missing.
FB_RecordingPicture::Loader bakedSizes(std::vector<std::string> missing = {},
                                       std::vector<std::pair<std::string, int>> squareOverrides = {})
{
    // The checks run in order: a name in missing fails even if overridden, an override gives a
    // square picture, and any other name takes the baker's width and height or fails if the baker
    // has no such picture.
    return [missing, squareOverrides](const std::string& path, int* w, int* h) {
        std::string name = baseName(path);
        for (const std::string& m : missing)
            if (m == name)
                return false;
        for (const auto& o : squareOverrides) {
            if (o.first == name) {
                *w = *h = o.second;
                return true;
            }
        }
        const BakePicture* p = bakeFindPicture(name.c_str());
        if (!p)
            return false;
        *w = p->width;
        *h = p->height;
        return true;
    };
}

// One sheet per tile-set slot, in slot order: startTileSet and expectedFile both index this array
// by slot up to BAKE_SLOT_COUNT.
const int32_t TILE_SET_SHEETS[] = {FB_SHEET_WATER,     FB_SHEET_ISLANDSAND, FB_SHEET_SKY,      FB_SHEET_ROCK,
                                   FB_SHEET_WATERDROP, FB_SHEET_CORAL,      FB_SHEET_ORNAMENTS};

// The theme module's part, played by the test: the start-up tile set into the seven sheets.
int g_tileSetStarts = 0, g_tileSetStops = 0;
// Stands in for the start-up hook: counts the call and puts the alien theme's file for each slot
// into that slot's sheet through replace.
void startTileSet()
{
    ++g_tileSetStarts;
    for (int slot = 0; slot < BAKE_SLOT_COUNT; ++slot)
        FB_SpriteBank::replace(TILE_SET_SHEETS[slot], bakeThemeFile(BAKE_THEME_ALIEN, slot));
}
void stopTileSet() { ++g_tileSetStops; }

class SpriteBankTest : public FB_MediaFixture {
protected:
    void SetUp() override
    {
        FB_MediaFixture::SetUp();
        // The counters are globals, so they are zeroed for each test, and the hooks are installed
        // before any test calls load.
        g_tileSetStarts = g_tileSetStops = 0;
        FB_SpriteBank::setTileSetHooks(startTileSet, stopTileSet);
    }
    void TearDown() override
    {
        // Unload runs while the hooks are still set, then the hooks are cleared so no other test
        // program code reaches these functions.
        FB_SpriteBank::unload();
        FB_SpriteBank::setTileSetHooks(nullptr, nullptr);
        FB_MediaFixture::TearDown();
    }
};

// The file a sheet holds after start-up: its own, or the start-up tile set's.
std::string expectedFile(int32_t index)
{
    // A tile-set sheet must hold the alien theme file for its slot.
    for (int slot = 0; slot < BAKE_SLOT_COUNT; ++slot)
        if (TILE_SET_SHEETS[slot] == index)
            return bakeThemeFile(BAKE_THEME_ALIEN, slot);
    // Other sheets are compared with their own name here, so the check that follows only bites for
    // tile-set sheets; the name is still checked against the baker's table below.
    return FB_SpriteBank::get(index)->getFileName();
}

TEST_F(SpriteBankTest, EverySheetMatchesWhatTheBakerDraws)
{
    setLoader(bakedSizes());
    FB_SpriteBank::load();
    // Forty sheets in all; the counts and ranges in the later tests follow from this table size.
    ASSERT_EQ(40, FB_SpriteBank::getSheetCount());
    // With every picture present, loading must raise no alert at all.
    EXPECT_EQ(std::string::npos, log().find("alert"));
    for (int32_t i = 0; i < FB_SHEET_COUNT; ++i) {
        FB_SpriteSheet* sheet = FB_SpriteBank::get(i);
        ASSERT_NE(nullptr, sheet) << i;
        std::string file = expectedFile(i);
        EXPECT_EQ(file, sheet->getFileName()) << i;
        const BakePicture* baked = bakeFindPicture(file.c_str());
        ASSERT_NE(nullptr, baked) << "sheet " << i << " loads " << file << ", which the baker does not draw";
        // Frame counts must agree before frames are indexed, which is why this is an ASSERT.
        ASSERT_EQ(bakeFrameCount(*baked), sheet->getFrameCount()) << file;
        for (int f = 0; f < sheet->getFrameCount(); ++f) {
            BakeRect r = bakeFrameRect(*baked, f);
            const FB_SpriteFrame* frame = sheet->getFrame(f);
            EXPECT_EQ(r.left, frame->getLeft()) << file << " frame " << f;
            EXPECT_EQ(r.top, frame->getTop()) << file << " frame " << f;
            EXPECT_EQ(r.right, frame->getRight()) << file << " frame " << f;
            EXPECT_EQ(r.bottom, frame->getBottom()) << file << " frame " << f;
            // The hotspots of this frame, in the baker's order.
            std::vector<const BakeHotspot*> spots;
            // The baker keeps one flat hotspot list for the whole picture; filtering it by frame
            // and keeping its order gives what each sheet frame must hold, index for index.
            for (int h = 0; h < baked->hotspotCount; ++h)
                if (baked->hotspots[h].frame == f)
                    spots.push_back(&baked->hotspots[h]);
            ASSERT_EQ(static_cast<int32_t>(spots.size()), frame->getHotspotCount()) << file << " frame " << f;
            for (size_t h = 0; h < spots.size(); ++h) {
                const FB_Hotspot* hs = frame->getHotspot(static_cast<int32_t>(h));
                EXPECT_EQ(spots[h]->x, hs->getX()) << file << " frame " << f << " hotspot " << h;
                EXPECT_EQ(spots[h]->y, hs->getY()) << file << " frame " << f << " hotspot " << h;
                EXPECT_EQ(spots[h]->angle, hs->getAngle()) << file << " frame " << f << " hotspot " << h;
                EXPECT_EQ(spots[h]->visible, hs->isVisible()) << file << " frame " << f << " hotspot " << h;
            }
        }
    }
    // The blend preset and smoothing of a few sheets: additive laser, nearest-filtered tiles.
    struct State {
        int32_t sheet;
        const char* blend;
        const char* filter;
    } states[] = {{FB_SHEET_LASER, "blend:0", "linear:1"},
                  {FB_SHEET_PARTICLES, "blend:0", "linear:1"},
                  {FB_SHEET_WATER, "blend:1", "linear:0"},
                  {FB_SHEET_CORAL, "blend:1", "linear:0"},
                  {FB_SHEET_WATERDROP, "blend:1", "linear:1"},
                  {FB_SHEET_ORNAMENTS, "blend:1", "linear:1"},
                  {FB_SHEET_BALLBLUE, "blend:1", "linear:1"}};
    for (const State& s : states) {
        // The recording picture logs the blend state first and the filter state second, so each
        // sheet must show exactly those two entries in that order.
        const std::vector<std::string>& st = picture(*FB_SpriteBank::get(s.sheet))->states;
        ASSERT_EQ(2u, st.size()) << s.sheet;
        EXPECT_EQ(s.blend, st[0]) << s.sheet;
        EXPECT_EQ(s.filter, st[1]) << s.sheet;
    }
}

TEST_F(SpriteBankTest, TileSetSheetsAreCutOnceFromTheStartUpSet)
{
    // A coral picture with room for more than 36 tiles.
    setLoader(bakedSizes({}, {{"aliencoral.png", 512}}));
    FB_SpriteBank::load();
    // The 512-pixel coral picture would fit more cells, yet the sheet stops at 36 frames.
    EXPECT_EQ(36, FB_SpriteBank::get(FB_SHEET_CORAL)->getFrameCount());
    FB_SpriteSheet* drops = FB_SpriteBank::get(FB_SHEET_WATERDROP);
    ASSERT_EQ(3, drops->getFrameCount());
    // The third drop frame is cut from the left edge and is 10 wide and 12 tall.
    EXPECT_EQ(10, drops->getFrame(2)->getRight());
    EXPECT_EQ(12, drops->getFrame(2)->getBottom());
    EXPECT_EQ(0, drops->getFrame(2)->getLeft());
    // load calls the start hook once, and only once.
    EXPECT_EQ(1, g_tileSetStarts);

    // Another tile set reloads in place and keeps the frames; the same file reloads nothing.
    FB_SpriteSheet* water = FB_SpriteBank::get(FB_SHEET_WATER);
    // Baseline load count for the water sheet's picture.
    size_t loads = picture(*water)->loads.size();
    int32_t frames = water->getFrameCount();
    // Replacing with the name the sheet already holds must not load again.
    FB_SpriteBank::replace(FB_SHEET_WATER, "alienwater1.png");
    EXPECT_EQ(loads, picture(*water)->loads.size());
    // A different name loads once more into the same sheet object, and the sheet keeps its frame
    // count and its place in the bank.
    FB_SpriteBank::replace(FB_SHEET_WATER, "water1.png");
    EXPECT_EQ("water1.png", water->getFileName());
    EXPECT_EQ(loads + 1, picture(*water)->loads.size());
    EXPECT_EQ(frames, water->getFrameCount());
    EXPECT_EQ(water, FB_SpriteBank::get(FB_SHEET_WATER));
}

TEST_F(SpriteBankTest, MissingPicturesKeepExplicitFramesAndLoseGridFrames)
{
    // These three pictures fail to load: eel and rock are cut by grid, turret has explicit frames.
    setLoader(bakedSizes({"eel.png", "turret.png", "alienrock.png"}));
    FB_SpriteBank::load();
    for (const char* file : {"eel.png", "turret.png", "alienrock.png"})
        EXPECT_NE(std::string::npos, log().find(std::string("File \"") + file + "\" failed to load")) << file;
    // A grid cut of a picture that never loaded yields no frames, while the turret keeps its two
    // listed frames and their hotspots.
    EXPECT_EQ(0, FB_SpriteBank::get(FB_SHEET_EEL)->getFrameCount());
    EXPECT_EQ(0, FB_SpriteBank::get(FB_SHEET_ROCK)->getFrameCount());
    FB_SpriteSheet* turret = FB_SpriteBank::get(FB_SHEET_TURRET);
    ASSERT_EQ(2, turret->getFrameCount());
    EXPECT_EQ(2, turret->getFrame(1)->getHotspotCount());
    // Drawing what is not there draws nothing.
    FB_SpriteBank::get(FB_SHEET_EEL)->drawFrame(3, 0, 0, false, false);
    EXPECT_EQ(0, picture(*FB_SpriteBank::get(FB_SHEET_EEL))->drawCount);
}

TEST_F(SpriteBankTest, IndicesOutsideTheTableAreRefusedAndUnloadLeavesNullEntries)
{
    // Before load there is nothing to hand out.
    EXPECT_EQ(nullptr, FB_SpriteBank::get(0));
    FB_SpriteBank::replace(0, "finbolt1.png");

    setLoader(bakedSizes());
    FB_SpriteBank::load();
    // Negative, one past the end, far past the end and the most negative value are all refused by
    // both get and replace.
    for (int32_t bad : {int32_t(-1), int32_t(FB_SHEET_COUNT), int32_t(1000), INT32_MIN}) {
        EXPECT_EQ(nullptr, FB_SpriteBank::get(bad)) << bad;
        FB_SpriteBank::replace(bad, "finbolt1.png");
    }
    // The text button's three pieces follow the 37 shared sheets.
    struct Piece {
        int32_t sheet;
        const char* file;
        int32_t width;
    } pieces[] = {{FB_SHEET_TEXTBUTTON2_LEFT, "textbutton2left.png", 40},
                  {FB_SHEET_TEXTBUTTON2_MIDDLE, "textbutton2middle.png", 32},
                  {FB_SHEET_TEXTBUTTON2_RIGHT, "textbutton2right.png", 40}};
    for (const Piece& p : pieces) {
        FB_SpriteSheet* sheet = FB_SpriteBank::get(p.sheet);
        ASSERT_NE(nullptr, sheet);
        EXPECT_EQ(p.file, sheet->getFileName());
        ASSERT_EQ(1, sheet->getFrameCount());
        EXPECT_EQ(p.width, sheet->getFrameWidth(0));
        // All three button pieces share a height of 140; only the width differs.
        EXPECT_EQ(140, sheet->getFrameHeight(0));
    }
    FB_SpriteSheet* ball = FB_SpriteBank::get(FB_SHEET_BALLBLUE);
    EXPECT_EQ("ballblue.png", ball->getFileName());
    ASSERT_EQ(1, ball->getFrameCount());
    EXPECT_EQ(32, ball->getFrameWidth(0));

    // Unload must call the stop hook, keep the table size, and leave every entry null.
    FB_SpriteBank::unload();
    EXPECT_EQ(1, g_tileSetStops);
    EXPECT_EQ(FB_SHEET_COUNT, FB_SpriteBank::getSheetCount());
    for (int32_t i = 0; i < FB_SHEET_COUNT; ++i)
        EXPECT_EQ(nullptr, FB_SpriteBank::get(i)) << i;
    // A replace into the emptied table must be harmless.
    FB_SpriteBank::replace(FB_SHEET_WATER, "water1.png");

    // A second start-up builds the bank afresh.
    FB_SpriteBank::load();
    // load after unload builds the sheets again instead of finding the nulled entries.
    EXPECT_NE(nullptr, FB_SpriteBank::get(FB_SHEET_HAND));
}

} // namespace
