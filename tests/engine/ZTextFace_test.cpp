// Single-line drawing and measuring of a bitmap face, read back through a recording picture.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "TextFixtures.h"

using textfixtures::MonoFace;
using textfixtures::MonoTable;

namespace {

// Collects the x position of each blit in drawing order, so a row of placements compares as one
// vector.
std::vector<float> blitXs(const RecordingGraphic* page)
{
    std::vector<float> xs;
    for (const RecordedBlit& b : page->blits)
        xs.push_back(b.x);
    return xs;
}

} // namespace

TEST(ZTextFace, DrawStringPlacesEachGlyphAsOneBlendedBlit)
{
    MonoFace f;
    // The blend value arrives as the alpha of each blit.
    f.face->setBlend(0.5f);
    f.face->drawString("AB", 10, 20, -1, 0.0f);
    ASSERT_EQ(f.page->blits.size(), 2u);
    const RecordedBlit& a = f.page->blits[0];
    // 'A' is cell 33: column 1, row 2; the blit takes the last column and row inclusive.
    EXPECT_FLOAT_EQ(a.sx1, 8);
    EXPECT_FLOAT_EQ(a.sy1, 20);
    EXPECT_FLOAT_EQ(a.sx2, 16);
    EXPECT_FLOAT_EQ(a.sy2, 30);
    EXPECT_FLOAT_EQ(a.x, 10);
    EXPECT_FLOAT_EQ(a.y, 20);
    EXPECT_FLOAT_EQ(a.zoom, 1);
    EXPECT_FLOAT_EQ(a.alpha, 0.5f);
    EXPECT_FLOAT_EQ(a.angle, 0);
    EXPECT_FALSE(a.flipX || a.flipY);
    // The second glyph starts one 8-wide advance later, at 10 + 8.
    EXPECT_FLOAT_EQ(f.page->blits[1].x, 18);
    EXPECT_EQ(f.lines(), std::vector<std::string>{"AB"});
}

TEST(ZTextFace, PenRoundingOfLeftRightAndCentredText)
{
    struct Case {
        const char* what;
        int op; // 0 left, 1 right, 2 centred
        const char* text;
        int64_t x1, x2;
        float spacing;
        std::vector<float> xs;
    };
    // The pen keeps fractions, and each blit position is rounded from it. With spacing 0.5 the pen
    // is at 8.5 and 17, blitted at 9 and 17; with 0.49 it is at 8.49 and 16.98, blitted at 8 and
    // 17. Right-aligned text starts with its last glyph and takes off advance and spacing first:
    // 100 - 8.5 = 91.5 floors to 91, then 83.
    const Case cases[] = {
        {"half rounds up", 0, "AAA", 0, 0, 0.5f, {0, 9, 17}},
        {"below half rounds down", 0, "AAA", 0, 0, 0.49f, {0, 8, 17}},
        {"right floors, last glyph first", 1, "AA", 100, 0, 0.5f, {91, 83}},
        {"right without spacing", 1, "ABC", 30, 0, 0.0f, {22, 14, 6}},
        // Width 15 between 0 and 10: the half of -5 truncates toward zero.
        {"centred wider than the span", 2, "AA", 0, 10, -1.0f, {-2, 5}},
        {"centred", 2, "AB", 0, 100, 0.0f, {42, 50}},
    };
    for (const Case& c : cases) {
        MonoFace f;
        if (c.op == 0)
            f.face->drawString(c.text, c.x1, 0, -1, c.spacing);
        else if (c.op == 1)
            f.face->drawStringRight(c.text, c.x1, 0, c.spacing);
        else
            f.face->drawStringCentered(c.text, c.x1, c.x2, 0, c.spacing);
        EXPECT_EQ(blitXs(f.page), c.xs) << c.what;
    }
}

TEST(ZTextFace, WidthsLeaveOutTheLastSpacingAndMissingGlyphs)
{
    MonoFace f(5);
    // MonoFace(5) gives 5-wide glyphs. Spacing goes only between glyphs, 5 + 2 + 5 = 12, and the
    // scale multiplies all of it, giving 36.
    EXPECT_FLOAT_EQ(f.face->getStringWidth("AB", -1, 2.0f, 1.0f), 12);
    EXPECT_FLOAT_EQ(f.face->getStringWidth("AB", -1, 2.0f, 3.0f), 36);
    EXPECT_FLOAT_EQ(f.face->getStringWidth("", -1, 2.0f, 1.0f), 0);
    // \x01 has no glyph: no gap, no width.
    EXPECT_FLOAT_EQ(f.face->getStringWidth("A\x01" "B", -1, 0.0f, 1.0f), 10);
    f.face->drawString("A\x01" "B", 0, 0, -1, 0.0f);
    EXPECT_EQ(blitXs(f.page), (std::vector<float>{0, 5}));
    // getNCharsWidth counts missing glyphs toward the count and keeps the last spacing.
    EXPECT_FLOAT_EQ(f.face->getNCharsWidth("A\x01" "BB", 3, 1.0f, 1.0f), 12);
    // Traced: A 5 + 1, the missing \x01 0, and B 5 + 1 give 12. A count of 0 gives 0.
    EXPECT_FLOAT_EQ(f.face->getNCharsWidth("AB", 0, 1.0f, 1.0f), 0);
    // The glyph width plus one spacing, 5 + 1; code 0 and codes without a glyph give 0.
    EXPECT_FLOAT_EQ(f.face->getCharWidth('A', 1.0f), 6);
    EXPECT_FLOAT_EQ(f.face->getCharWidth(0, 1.0f), 0);
    EXPECT_FLOAT_EQ(f.face->getCharWidth(0x2014, 1.0f), 0);
    EXPECT_TRUE(f.face->hasGlyph('A'));
    EXPECT_FALSE(f.face->hasGlyph(1));
}

TEST(ZTextFace, ExtraSpaceWidthCountsOnlyWhenDrawingLeftToRight)
{
    MonoFace f;
    f.face->setExtraSpaceWidth(3.0f);
    f.face->drawString("A B", 0, 0, -1, 0.0f);
    // The extra 3 goes to the space only, so B sits at 8 + 8 + 3. Scaled by 2 the extra doubles
    // too, 16 + 16 + 6. Right-aligned drawing and getStringWidth leave it out: B at 24 - 8, and a
    // width of 3 × 8.
    EXPECT_EQ(blitXs(f.page), (std::vector<float>{0, 8, 19}));
    f.page->blits.clear();
    f.face->drawStringF("A B", 0.0f, 0.0f, -1, 0.0f, 2.0f);
    EXPECT_FLOAT_EQ(f.page->blits[2].x, 16 + 16 + 6);
    f.page->blits.clear();
    f.face->drawStringRight("A B", 24, 0, 0.0f);
    EXPECT_EQ(blitXs(f.page), (std::vector<float>{16, 8, 0}));
    EXPECT_FLOAT_EQ(f.face->getStringWidth("A B", -1, 0.0f, 1.0f), 24);
}

TEST(ZTextFace, ScaledDrawingGrowsEachGlyphFromItsTopLeft)
{
    MonoFace f;
    f.face->drawStringF("AB", 10.25f, 5.0f, -1, 1.0f, 2.0f);
    ASSERT_EQ(f.page->blits.size(), 2u);
    for (const RecordedBlit& b : f.page->blits) {
        EXPECT_FLOAT_EQ(b.zoom, 2.0f);
        // The pivot is minus half the 8 by 10 cell. The x keeps its fraction, and the next glyph
        // is (8 + 1) × 2 = 18 further on.
        EXPECT_FLOAT_EQ(b.pivotX, -4.0f);
        EXPECT_FLOAT_EQ(b.pivotY, -5.0f);
        EXPECT_FLOAT_EQ(b.y, 5.0f);
    }
    EXPECT_FLOAT_EQ(f.page->blits[0].x, 10.25f);
    EXPECT_FLOAT_EQ(f.page->blits[1].x, 10.25f + 18.0f);
    f.page->blits.clear();
    f.face->drawStringCenteredF("AB", 0.0f, 20.0f, 1.0f, 0.0f);
    // "AB" is 16 wide, so centring it in 0..20 puts it at (20 - 16) / 2 = 2.
    EXPECT_FLOAT_EQ(f.page->blits[0].x, 2.0f);
    EXPECT_FLOAT_EQ(f.page->blits[0].zoom, 1.0f);
}

TEST(ZTextFace, NumbersAreCutToFourteenCharacters)
{
    struct Case {
        int64_t value;
        const char* text;
    };
    // Characters past the first 14 are dropped: INT64_MIN's 20 characters keep "-9223372036854".
    const Case cases[] = {
        {0, "0"},
        {-42, "-42"},
        {-1234567890123456LL, "-1234567890123"},
        {INT64_MIN, "-9223372036854"},
        {INT64_MAX, "92233720368547"},
    };
    for (const Case& c : cases) {
        MonoFace f;
        f.face->drawNumber(c.value, 0, 0, 0.0f);
        EXPECT_EQ(f.lines(), std::vector<std::string>{c.text}) << c.value;
        f.page->blits.clear();
        f.face->drawNumberRight(c.value, 200, 0, 0.0f);
        ASSERT_EQ(f.page->blits.size(), std::strlen(c.text));
        // The last digit is drawn first, so the first blit is one 8-wide cell left of 200.
        EXPECT_FLOAT_EQ(f.page->blits.front().x, 192);
        f.page->blits.clear();
        f.face->drawNumberCenteredF(c.value, 0.0f, 300.0f, 0.0f, 0.0f);
        EXPECT_EQ(f.page->blits.size(), std::strlen(c.text));
    }
}

TEST(ZTextFace, ColourAndBlendModeReachEveryPageIncludingLaterOnes)
{
    MonoFace f;
    f.face->setColour(1.0f, 0.0f, 0.5f, 0.25f);
    f.face->setBlendMode(0);
    // Colour and blend mode are handed to the page graphic; a page attached later in slot 3 gets
    // the values already set.
    EXPECT_FLOAT_EQ(f.page->colour[2], 0.5f);
    EXPECT_EQ(f.page->blendMode, 0);
    RecordingGraphic later;
    f.face->setPageGraphic(&later, 3);
    EXPECT_FLOAT_EQ(later.colour[0], 1.0f);
    EXPECT_FLOAT_EQ(later.colour[3], 0.25f);
    EXPECT_EQ(later.blendMode, 0);
    f.face->setBlitColour(0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(later.colour[1], 1.0f);
    EXPECT_EQ(f.face->getPageGraphic(8), nullptr);
    EXPECT_FALSE(f.face->loadPage("x.png", 8));
    // Detaches the local graphic before it is destroyed.
    f.face->setPageGraphic(nullptr, 3);
}

TEST(ZTextFace, TableRulesFirstRecordWinsAndLineHeightIsTheTallest)
{
    textfixtures::RecordingPictures pictures;
    ZTextGlyph table[] = {
        {65, 0, 0, 3, 3, 4, 7, 0, 0, 0},
        {65, 10, 0, 13, 3, 9, 5, 0, 0, 0},
        {66, 20, 0, 23, 3, 4, 12, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    ZText face("t.png", table);
    // Two records share code 65 and the first wins, with width 4, not 9. The line height is the
    // largest height in the table, 12 from B.
    EXPECT_EQ(face.getLineHeight(), 12);
    EXPECT_FLOAT_EQ(face.getStringWidth("A", -1, 0.0f, 1.0f), 4);
    EXPECT_EQ(face.findGlyph('A'), 0);
    EXPECT_EQ(face.findGlyph('C'), -1);
    // A terminating record taller than every glyph sets the height.
    ZTextGlyph tall[] = {{65, 0, 0, 3, 3, 4, 7, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 30, 0, 0, 0}};
    ZText tallFace("t.png", tall);
    EXPECT_EQ(tallFace.getLineHeight(), 30);
}

TEST(ZTextFace, PageFieldsAreIgnoredOutsideExtendedGlyphMode)
{
    textfixtures::RecordingPictures pictures;
    ZTextGlyph table[] = {{65, 0, 0, 3, 3, 4, 7, 3, 5, 6}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    ZText face("t.png", table);
    auto* page0 = static_cast<RecordingGraphic*>(face.getPageGraphic(0));
    face.drawString("AA", 0, 0, -1, 0.0f);
    ASSERT_EQ(page0->blits.size(), 2u);
    // Page 3, x offset 5 and y offset 6 are all ignored: the second A sits one 4-wide advance on,
    // at y 0.
    EXPECT_FLOAT_EQ(page0->blits[1].x, 4);
    EXPECT_FLOAT_EQ(page0->blits[1].y, 0);
    EXPECT_FLOAT_EQ(face.getCharXOffset('A'), 0);
    // The y offsets apply once the face asks for them.
    face.setUseYOffsets(true);
    face.setPageYOffset(0, 2);
    face.setPageExtraAdvance(0, 1.0f);
    page0->blits.clear();
    face.drawString("AA", 0, 0, -1, 0.0f);
    // y 8 is the glyph's y offset of 6 plus page 0's 2. The page's extra advance of 1 moves the
    // second A to 5 and makes the width 4 + 1 + 4 = 9.
    EXPECT_FLOAT_EQ(page0->blits[0].y, 8);
    EXPECT_FLOAT_EQ(page0->blits[1].x, 5);
    EXPECT_FLOAT_EQ(face.getStringWidth("AA", -1, 0.0f, 1.0f), 9);
}

TEST(ZTextFace, EmptyOrMissingPagesAndTablesDrawNothing)
{
    MonoFace f;
    f.face->setPageGraphic(nullptr, 0);
    f.face->drawString("AB", 0, 0, -1, 0.0f);
    // Widths still come from the table with no page graphic: 2 × 8.
    EXPECT_FLOAT_EQ(f.face->getStringWidth("AB", -1, 0.0f, 1.0f), 16);

    ZText empty;
    empty.drawString("AB", 0, 0, -1, 0.0f);
    empty.drawParagraph("AB", 0, 100, 0, 0, 0.0f, -1.0f);
    EXPECT_EQ(empty.getLineHeight(), 0);
    EXPECT_FLOAT_EQ(empty.getStringWidth("AB", -1, 0.0f, 1.0f), 0);
    EXPECT_EQ(empty.getParagraphHeight("AB", 0, 100, 0, 0, 0.0f, -1.0f), 0);
    // With no table the text has no width, so a clamped hit right of it gives the end index, 2.
    EXPECT_EQ(empty.getCharIndexAtX("AB", 0, 0, 0, 5, true, -1, 0.0f), 2);
    EXPECT_FALSE(empty.hasGlyph('A'));
    // A null string is an empty one.
    f.face->drawString(nullptr, 0, 0, -1, 0.0f);
    EXPECT_FLOAT_EQ(f.face->getStringWidth(nullptr, -1, 0.0f, 1.0f), 0);
}

TEST(ZTextFace, ExplicitEncodingsDecodeTheirUnits)
{
    // The second argument adds a glyph for 0xE9.
    MonoFace f(8, {0xE9});
    // UTF-8 e-acute is one character; the same bytes in 8-bit are two unknown ones.
    EXPECT_FLOAT_EQ(f.face->getStringWidth("A\xC3\xA9", Z_TEXT_ENCODING_UTF8, 0.0f, 1.0f), 16);
    // In 8-bit, C3 and A9 have no glyphs, so only A counts: 8.
    EXPECT_FLOAT_EQ(f.face->getStringWidth("A\xC3\xA9", Z_TEXT_ENCODING_8BIT, 0.0f, 1.0f), 8);
    const int64_t wide[] = {'A', 0xE9, 'B', 0};
    f.face->drawString(wide, 0, 0, Z_TEXT_ENCODING_64BIT, 0.0f);
    EXPECT_EQ(f.page->blits.size(), 3u);
    // An encoding the faces do not know reads as empty text.
    EXPECT_FLOAT_EQ(f.face->getStringWidth("AB", 9, 0.0f, 1.0f), 0);
}
