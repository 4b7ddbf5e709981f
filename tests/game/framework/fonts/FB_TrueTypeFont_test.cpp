// FB_TrueTypeFont over a bitmap face whose page records its blits: spacing rounding, the
// measures with and without a face, and the clip rule that draws a text whole or not at all.
#include "FB_TrueTypeFont.h"

#include <gtest/gtest.h>

#include "FB_FontTables.h"
#include "ZText.h"
#include "engine/RecordingGraphic.h"

TEST(TrueTypeFont, WithoutAFaceDrawsNothingAndMeasuresOne)
{
    FB_TrueTypeFont font;
    EXPECT_EQ(1, font.getTextWidth("abc"));
    EXPECT_EQ(1, font.getLineHeight());
    font.drawText("abc", 0, 0);
    font.drawTextRight("abc", 0, 0);
    font.drawTextCentred("abc", 0, 10, 0);
    EXPECT_EQ("", font.getFileName());
}

TEST(TrueTypeFont, SpacingIsRoundedHalvesAwayFromZero)
{
    FB_TrueTypeFont font;
    struct Case {
        float given, stored;
    } cases[] = {{-1, -1}, {0.4f, 0}, {0.5f, 1}, {1.5f, 2}, {-0.5f, -1}, {-1.4f, -1}, {2.6f, 3}};
    for (const Case& c : cases) {
        font.setSpacing(c.given);
        EXPECT_EQ(c.stored, font.getSpacing()) << c.given;
    }
}

TEST(TrueTypeFont, ClippedTextIsDrawnWholeOrNotAtAll)
{
    FB_TrueTypeFont font;
    const FB_BitmapFontRow* row = FB_FontTables::getRow(FB_FONT_WIDGET);
    ASSERT_NE(nullptr, row);
    font.loadBitmap("no-such-page.png", row->table, 0);
    // Loading again replaces the face (the sanitizers see a leak otherwise).
    font.loadBitmap("no-such-page.png", row->table, 0);
    EXPECT_EQ("no-such-page.png", font.getFileName());
    ASSERT_NE(nullptr, font.getBitmapFace());
    font.setHeightPix(16);
    EXPECT_EQ(16, font.getLineHeight());
    RecordingGraphic* page = new RecordingGraphic;
    font.getBitmapFace()->setPageGraphic(page, 0);

    const std::string text = "ab";
    int32_t w = font.getTextWidth(text);
    ASSERT_GT(w, 1);
    font.setClipRect(true, 100, 100, 300, 200);
    struct Case {
        int32_t x, y;
        bool drawn;
    } cases[] = {
        {150, 150, true},         // wholly inside
        {100 - w + 1, 150, true}, // overlaps the left edge by a pixel
        {100 - w, 150, false},    // ends on the left edge
        {299, 150, true},         // starts on the last column
        {300, 150, false},        // starts on the right edge
        {150, 100, true},         // top on the top edge
        {150, 99, false},         // starts above, most of it inside
        {150, 184, true},         // bottom on the bottom edge
        {150, 185, false},        // one row past the bottom
    };
    for (const Case& c : cases) {
        page->blits.clear();
        font.drawText(text, c.x, c.y);
        EXPECT_EQ(c.drawn ? text.size() : 0u, page->blits.size()) << c.x << "," << c.y;
    }
    // Right-aligned and centred texts are not clipped.
    page->blits.clear();
    font.drawTextRight(text, 0, 0);
    font.drawTextCentred(text, 0, 10, 0);
    EXPECT_EQ(2 * text.size(), page->blits.size());
    // Clipping off draws anywhere.
    font.setClipRect(false, 100, 100, 300, 200);
    page->blits.clear();
    font.drawText(text, 0, 0);
    EXPECT_EQ(text.size(), page->blits.size());
    font.getBitmapFace()->setPageGraphic(nullptr, 0);
    delete page;
}
