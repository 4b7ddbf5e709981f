// The theme switch over the sprite bank's seven tile-set sheets: which pictures each theme
// loads, that only changed files are reloaded, and the wrap of "Change Tile Set".
#include <string>
#include <vector>

#include "FB_MapFixture.h"
#include "FB_SpriteSheet.h"

namespace {

// The seven tile-set sheets in a fixed order. The file lists and reload flags below are indexed in
// this same order.
const int32_t SLOTS[7] = {FB_SHEET_WATER, FB_SHEET_ISLANDSAND, FB_SHEET_SKY,     FB_SHEET_ROCK,
                          FB_SHEET_WATERDROP, FB_SHEET_CORAL,  FB_SHEET_ORNAMENTS};

class ThemesTest : public FB_MapFixture {
protected:
    // The number of loads each sheet's recording picture has seen so far, in SLOTS order.
    static std::vector<size_t> loadCounts()
    {
        std::vector<size_t> counts;
        for (int32_t sheet : SLOTS)
            counts.push_back(sheetPicture(sheet)->loads.size());
        return counts;
    }
    // The file name each sheet currently holds, in SLOTS order.
    static std::vector<std::string> files()
    {
        std::vector<std::string> names;
        for (int32_t sheet : SLOTS)
            names.push_back(FB_SpriteBank::get(sheet)->getFileName());
        return names;
    }
};

TEST_F(ThemesTest, EachThemeLoadsItsPictures)
{
    // The expected files for themes 0 to 4, one per slot.
    const std::vector<std::string> themes[5] = {
        {"water1.png", "islandsand.png", "watersky.png", "rock.png", "waterdrop.png", "coral.png", "ornaments.png"},
        {"sunsetwater1.png", "sunsetislandsand.png", "sunsetwatersky.png", "rock.png", "waterdrop.png", "coral.png",
         "ornaments.png"},
        {"water1.png", "snowislandsand.png", "snowwatersky.png", "snowrock.png", "waterdrop.png", "snowcoral.png",
         "snowornaments.png"},
        {"volcanowater1.png", "volcanoislandsand.png", "volcanowatersky.png", "volcanorock.png",
         "volcanowaterdrop.png", "volcanocoral.png", "volcanoornaments.png"},
        {"alienwater1.png", "alienislandsand.png", "alienwatersky.png", "alienrock.png", "alienwaterdrop.png",
         "aliencoral.png", "alienornaments.png"},
    };
    // Start-up selects theme 4 before the sheets are cut.
    EXPECT_EQ(4, FB_Themes::getTheme());
    EXPECT_EQ(themes[4], files());
    // A 512 × 512 picture cut into 64-pixel frames gives 8 × 8 = 64 frames.
    EXPECT_EQ(64, FB_SpriteBank::get(FB_SHEET_ROCK)->getFrameCount());
    // Going back to 2 after 4 shows that switching works in any order. After every switch the rock
    // sheet is cut again into 64 frames.
    for (int32_t theme : {0, 1, 2, 3, 4, 2}) {
        FB_Themes::selectTheme(theme);
        EXPECT_EQ(theme, FB_Themes::getTheme());
        EXPECT_EQ(themes[theme], files()) << theme;
        EXPECT_EQ(64, FB_SpriteBank::get(FB_SHEET_ROCK)->getFrameCount()) << theme;
    }
}

TEST_F(ThemesTest, OnlyChangedPicturesAreReloaded)
{
    // Fixes a known theme before the counts are taken.
    FB_Themes::selectTheme(0);
    std::vector<size_t> before = loadCounts();
    FB_Themes::selectTheme(0);   // the current theme again: nothing
    EXPECT_EQ(before, loadCounts());
    FB_Themes::selectTheme(1);   // rock, water drop, coral and ornaments keep their files
    std::vector<size_t> after = loadCounts();
    // Going from theme 0 to theme 1 changes the water, island sand and sky files, while the other
    // four keep theirs and are not loaded again.
    const bool reloaded[7] = {true, true, true, false, false, false, false};
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_EQ(before[slot] + (reloaded[slot] ? 1 : 0), after[slot]) << slot;
}

TEST_F(ThemesTest, NextThemeWrapsAndBadIndicesStayInTheTable)
{
    // Theme 4 is the last of five, so the next one wraps to 0.
    FB_Themes::nextTheme();   // from 4
    EXPECT_EQ(0, FB_Themes::getTheme());
    FB_Themes::nextTheme();
    EXPECT_EQ(1, FB_Themes::getTheme());
    // Every index outside 0–4, INT32_MIN included, selects theme 0. Starting from 3 each time
    // means a call that ignored the bad index would fail the check.
    for (int32_t bad : {-1, 5, 99, INT32_MIN}) {
        FB_Themes::selectTheme(3);
        FB_Themes::selectTheme(bad);
        EXPECT_EQ(0, FB_Themes::getTheme()) << bad;
        EXPECT_EQ("water1.png", FB_SpriteBank::get(FB_SHEET_WATER)->getFileName()) << bad;
    }
}

} // namespace
