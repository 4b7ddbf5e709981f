// The glyph tables of the four bitmap fonts: the rows the page pictures were drawn to, the
// character sets, and cells that never bleed into each other.
#include "FB_FontTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Dereferences getRow without a null check, so it only suits valid font ids.
const ZTextGlyph* table(int font)
{
    return FB_FontTables::getRow(font)->table;
}

// Scans up to the record whose code is 0 and returns the first match. That matters for the trick
// font's two ',' records, where the first one wins. Returns nullptr when the code is absent.
const ZTextGlyph* find(const ZTextGlyph* t, int64_t code)
{
    for (int i = 0; t[i].code != 0; ++i)
        if (t[i].code == code)
            return &t[i];
    return nullptr;
}

// A std::set sorts the codes and drops repeats, so the trick font's duplicate comma counts once.
std::string charset(const ZTextGlyph* t)
{
    std::set<char> s;
    for (int i = 0; t[i].code != 0; ++i)
        s.insert((char)t[i].code);
    return std::string(s.begin(), s.end());
}

// Applies the same sorting and de-duplication to the expected characters, so the two sides compare
// equal.
std::string sorted(std::string s)
{
    std::set<char> set(s.begin(), s.end());
    return std::string(set.begin(), set.end());
}

const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace

// The glyph counts follow from the character sets. The widget font has 62 letters and digits plus
// 10 marks, giving 72. The trick font has 62 plus 11 marks, giving 73, plus a second ',' record,
// giving 74.
TEST(FB_FontTables, RowsNamePagesTablesAndLineHeights)
{
    struct Case {
        int font;
        const char* page;
        int lineHeight;
        int glyphs;
    } cases[] = {
        {FB_FONT_WIDGET, "font2.png", 16, 72},
        {FB_FONT_MENU, "font1.png", 16, 72},
        {FB_FONT_HUD, "sans18white.png", 18, 72},
        {FB_FONT_TRICK, "arialbold22.png", 18, 74},
    };
    for (const Case& c : cases) {
        const FB_BitmapFontRow* row = FB_FontTables::getRow(c.font);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->pageName, c.page);
        EXPECT_EQ(row->lineHeight, c.lineHeight);
        EXPECT_EQ(FB_FontTables::countGlyphs(row->table), c.glyphs) << c.page;
    }
    // Both fonts point at the very same table, not a copy.
    EXPECT_EQ(table(FB_FONT_WIDGET), table(FB_FONT_MENU));
    EXPECT_EQ(FB_FontTables::getRow(-1), nullptr);
    EXPECT_EQ(FB_FontTables::getRow(FB_FONT_COUNT), nullptr);
}

TEST(FB_FontTables, CharacterSets)
{
    EXPECT_EQ(charset(table(FB_FONT_WIDGET)), sorted(kLetters + "!?\"',.:-% "));
    EXPECT_EQ(charset(table(FB_FONT_HUD)), sorted(kLetters + "\"'%-,.$:! "));
    EXPECT_EQ(charset(table(FB_FONT_TRICK)), sorted(kLetters + "!:\",.-%$+^ "));
}

TEST(FB_FontTables, TellingRows)
{
    struct Case {
        int font;
        char code;
        int x1, y1, x2, y2, advance, height;
    } cases[] = {
        {FB_FONT_WIDGET, 'a', 0, 0, 10, 16, 6, 16},     {FB_FONT_WIDGET, 'm', 114, 0, 128, 16, 10, 16},
        {FB_FONT_WIDGET, 'i', 82, 0, 88, 16, 3, 16},    {FB_FONT_WIDGET, ' ', 118, 80, 124, 96, 6, 16},
        {FB_FONT_HUD, 'a', 0, 1, 9, 15, 10, 15},        {FB_FONT_HUD, 'g', 60, 1, 69, 18, 10, 18},
        {FB_FONT_HUD, ' ', 19, 105, 26, 119, 8, 15},    {FB_FONT_TRICK, 'A', 0, 2, 18, 19, 19, 18},
        {FB_FONT_TRICK, 'a', 0, 2, 18, 19, 19, 18},     {FB_FONT_TRICK, 'W', 18, 63, 41, 80, 24, 18},
        {FB_FONT_TRICK, 'w', 18, 63, 41, 80, 24, 18},   {FB_FONT_TRICK, ' ', 112, 104, 120, 124, 9, 21},
        {FB_FONT_TRICK, ',', 19, 104, 25, 126, 7, 23},
    };
    // In the trick font each capital and its lower case share one cell, as the 'A'/'a' and 'W'/'w'
    // rows show.
    for (const Case& c : cases) {
        const ZTextGlyph* g = find(table(c.font), c.code);
        ASSERT_NE(g, nullptr) << c.font << " '" << c.code << "'";
        EXPECT_EQ(g->x1, c.x1) << c.font << " '" << c.code << "'";
        EXPECT_EQ(g->y1, c.y1) << c.font << " '" << c.code << "'";
        EXPECT_EQ(g->x2, c.x2) << c.font << " '" << c.code << "'";
        EXPECT_EQ(g->y2, c.y2) << c.font << " '" << c.code << "'";
        EXPECT_EQ(g->advance, c.advance) << c.font << " '" << c.code << "'";
        EXPECT_EQ(g->height, c.height) << c.font << " '" << c.code << "'";
    }
}

TEST(FB_FontTables, RecordsKeepPageAndOffsetsZeroAndEndWithZero)
{
    // Every record uses page 0, no offsets, a positive advance and a cell with positive width and
    // height.
    for (int font = 0; font < FB_FONT_COUNT; ++font) {
        const ZTextGlyph* t = table(font);
        int n = FB_FontTables::countGlyphs(t);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(t[i].page, 0);
            EXPECT_EQ(t[i].xOffset, 0);
            EXPECT_EQ(t[i].yOffset, 0);
            EXPECT_GT(t[i].advance, 0) << (char)t[i].code;
            EXPECT_LT(t[i].x1, t[i].x2);
            EXPECT_LT(t[i].y1, t[i].y2);
        }
        const ZTextGlyph& end = t[n];
        // The OR is 0 only when every field of the record after the last glyph is 0.
        EXPECT_EQ(end.x1 | end.y1 | end.x2 | end.y2 | end.advance | end.height, 0);
    }
}

TEST(FB_FontTables, RowsOfEachTableStartWhereThePageHasThem)
{
    struct Case {
        int font;
        std::set<int> tops;
    } cases[] = {
        {FB_FONT_WIDGET, {0, 16, 32, 48, 64, 80}},
        {FB_FONT_HUD, {1, 19, 37, 52, 71, 87, 105}},
        {FB_FONT_TRICK, {2, 22, 42, 63, 84, 104}},
    };
    // Each glyph's top must be one of its font's listed row tops. For example, 'a' in the HUD font
    // starts at y1 1.
    for (const Case& c : cases) {
        const ZTextGlyph* t = table(c.font);
        for (int i = 0; t[i].code != 0; ++i)
            EXPECT_EQ(c.tops.count(t[i].y1), 1u) << c.font << " '" << (char)t[i].code << "' y1 " << t[i].y1;
    }
    // The small font: every glyph one 16-pixel row, packed within 128 pixels.
    const ZTextGlyph* small = table(FB_FONT_WIDGET);
    for (int i = 0; small[i].code != 0; ++i) {
        EXPECT_EQ(small[i].height, 16);
        EXPECT_EQ(small[i].y2 - small[i].y1, 16);
        EXPECT_LE(small[i].x2, 128);
    }
}

// Drawing a glyph takes x1..x2 and y1..y2 inclusive; the last column and row are the blank
// edge. Two different cells may share that edge but never the glyph area inside it.
TEST(FB_FontTables, GlyphAreasNeverOverlap)
{
    // "same" allows identical cells, such as a lower case letter drawn as its capital. "apart"
    // uses <=, so two cells may touch at a shared blank edge column or row.
    for (int font = 0; font < FB_FONT_COUNT; ++font) {
        const ZTextGlyph* t = table(font);
        for (int i = 0; t[i].code != 0; ++i) {
            for (int j = i + 1; t[j].code != 0; ++j) {
                const ZTextGlyph& a = t[i];
                const ZTextGlyph& b = t[j];
                bool same = a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
                bool apart = a.x2 <= b.x1 || b.x2 <= a.x1 || a.y2 <= b.y1 || b.y2 <= a.y1;
                EXPECT_TRUE(same || apart) << font << ": '" << (char)a.code << "' and '" << (char)b.code << "'";
            }
        }
    }
}

TEST(FB_FontTables, TrickFontDrawsLowerCaseAsCapitalsAndTheFirstCommaWins)
{
    const ZTextGlyph* t = table(FB_FONT_TRICK);
    // In ASCII a lower case letter minus 32 is its capital, so every letter pair must match field
    // for field.
    for (char c = 'a'; c <= 'z'; ++c) {
        const ZTextGlyph* lower = find(t, c);
        const ZTextGlyph* upper = find(t, c - 32);
        ASSERT_TRUE(lower && upper) << c;
        EXPECT_TRUE(lower->x1 == upper->x1 && lower->y1 == upper->y1 && lower->x2 == upper->x2 &&
                    lower->y2 == upper->y2 && lower->advance == upper->advance && lower->height == upper->height)
            << c;
    }
    // The comparison adds 1 for each ',' record; the table is expected to hold exactly two.
    int commas = 0;
    for (int i = 0; t[i].code != 0; ++i)
        commas += t[i].code == ',';
    EXPECT_EQ(commas, 2);
}
