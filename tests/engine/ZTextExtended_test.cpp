// Bitmap faces in extended glyph mode: pages, x and y offsets of every glyph. The mode is
// class-wide and stays on once set, so these tests have a program of their own.
#include <gtest/gtest.h>

#include "TextFixtures.h"

namespace {

struct ExtendedFace {
    textfixtures::RecordingPictures pictures;
    // A on page 0 with x offset 2 and y offset 3; B on page 1; C on page 2 (left empty);
    // D names page 9, which no slot holds.
    ZTextGlyph table[6] = {
        {'A', 0, 0, 7, 9, 8, 10, 0, 2, 3},
        {'B', 8, 0, 15, 9, 8, 12, 1, 0, 0},
        {'C', 16, 0, 23, 9, 6, 10, 2, 0, 0},
        {'D', 24, 0, 31, 9, 8, 10, 9, 0, 0},
        {0xE9, 32, 0, 39, 9, 8, 10, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    RecordingGraphic page1;
    ZText face{"ext.png", table};
    RecordingGraphic* page0;

    ExtendedFace()
    {
        ZText::setDefaultEncoding(Z_TEXT_ENCODING_UTF8);
        page0 = static_cast<RecordingGraphic*>(face.getPageGraphic(0));
        face.setPageGraphic(&page1, 1);
    }
    ~ExtendedFace() { face.setPageGraphic(nullptr, 1); }
};

} // namespace

TEST(ZTextExtended, OffsetsAndPagesOfEachGlyph)
{
    ExtendedFace f;
    EXPECT_TRUE(ZText::isExtendedGlyphMode());
    EXPECT_EQ(f.face.getDefaultEncoding(), Z_TEXT_ENCODING_UTF8);
    // The first glyph's x offset is not applied; later ones move the pen before the glyph.
    f.face.drawString("AA", 0, 0, -1, 0.0f);
    ASSERT_EQ(f.page0->blits.size(), 2u);
    EXPECT_FLOAT_EQ(f.page0->blits[0].x, 0);
    EXPECT_FLOAT_EQ(f.page0->blits[0].y, 3);
    EXPECT_FLOAT_EQ(f.page0->blits[1].x, 10);
    EXPECT_FLOAT_EQ(f.face.getStringWidth("AA", -1, 0.0f, 1.0f), 18);
    EXPECT_FLOAT_EQ(f.face.getCharWidth('A', 0.0f), 10);
    EXPECT_FLOAT_EQ(f.face.getCharXOffset('A'), 2);
    // Right to left: the x offset is taken off after each glyph.
    f.page0->blits.clear();
    f.face.drawStringRight("AA", 100, 0, 0.0f);
    EXPECT_FLOAT_EQ(f.page0->blits[0].x, 92);
    EXPECT_FLOAT_EQ(f.page0->blits[1].x, 82);
}

TEST(ZTextExtended, EmptyAndUnknownPageSlots)
{
    ExtendedFace f;
    f.face.setPageYOffset(1, 4);
    // B comes from page 1; C's page slot is empty: nothing drawn, but the pen moves on.
    f.face.drawString("BCA", 0, 0, -1, 0.0f);
    ASSERT_EQ(f.page1.blits.size(), 1u);
    EXPECT_FLOAT_EQ(f.page1.blits[0].y, 4);
    ASSERT_EQ(f.page0->blits.size(), 1u);
    EXPECT_FLOAT_EQ(f.page0->blits[0].x, 8 + 6 + 2);
    // A record naming a page outside 0-7 is a missing glyph.
    EXPECT_FLOAT_EQ(f.face.getStringWidth("DA", -1, 0.0f, 1.0f), 10);
    f.page0->blits.clear();
    f.face.drawString("DA", 0, 0, -1, 0.0f);
    ASSERT_EQ(f.page0->blits.size(), 1u);
    EXPECT_FLOAT_EQ(f.page0->blits[0].x, 2);
}

TEST(ZTextExtended, ParagraphsDecodeTheClassDefaultEncoding)
{
    ExtendedFace f;
    EXPECT_EQ(f.face.getLineHeight(), 12);
    // UTF-8 e-acute is one character of the default encoding.
    EXPECT_EQ(f.face.getParagraphWidth("\xC3\xA9\xC3\xA9", 0, 100, 0, 0, 0.0f, -1.0f), 16);
    EXPECT_EQ(f.face.getParagraphIndexAt("\xC3\xA9\xC3\xA9", 0, 0, 100, 100, 0, 0, 0, 9, 1, 0.0f, -1.0f), 1);
}
