// Clipped drawing with a cursor, character extents and hit tests of the bitmap face.
#include <gtest/gtest.h>

#include <random>

#include "TextFixtures.h"

using textfixtures::MonoFace;

namespace {

struct CursorCall {
    int64_t phase;
    float left, top, right, bottom;
};

// Matches the callback shape drawStringClipped takes. user is the pointer passed right after the
// callback, here always a std::vector<CursorCall>; the face argument is not used.
void recordCursor(ZTextFace*, void* user, int64_t phase, float left, float top, float right, float bottom)
{
    static_cast<std::vector<CursorCall>*>(user)->push_back({phase, left, top, right, bottom});
}

} // namespace

TEST(ZTextClip, RandomClipBoxesNeverBlitOutsideOrInverted)
{
    MonoFace f(9);
    std::mt19937 random(1234);
    // Corners drawn from -40 to 120 land on either side of each other, so many boxes have their
    // right left of their left or their bottom above their top.
    std::uniform_int_distribution<int> coord(-40, 120);
    const char* text = "Hi there, clip me";
    for (int round = 0; round < 2000; ++round) {
        int64_t cx1 = coord(random), cy1 = coord(random), cx2 = coord(random), cy2 = coord(random);
        // x spans -80 to 80 and y, by integer division, -20 to 20. The cursor is coord % 20, which
        // keeps the sign, so it covers -19 to 19: negative values, indices inside the 17-character
        // text, the end at 17, and positions past it.
        int64_t x = coord(random) - 40, y = coord(random) / 4 - 10;
        int64_t cursor = coord(random) % 20;
        std::vector<CursorCall> calls;
        f.page->blits.clear();
        f.face->drawStringClipped(text, cx1, cy1, cx2, cy2, x, y, cursor, recordCursor, &calls, -1, 0.0f);
        // Only the upper bounds take the larger corner; the lower bounds are checked against cx1
        // and cy1 as passed. In an inverted box, any blit with a non-empty source would therefore
        // fail, so such boxes must draw nothing.
        float right = static_cast<float>(std::max(cx1, cx2));
        float bottom = static_cast<float>(std::max(cy1, cy2));
        for (const RecordedBlit& b : f.page->blits) {
            ASSERT_LT(b.sx1, b.sx2) << round;
            ASSERT_LT(b.sy1, b.sy2) << round;
            ASSERT_GE(b.x, cx1) << round;
            ASSERT_GE(b.y, cy1) << round;
            ASSERT_LE(b.x + (b.sx2 - b.sx1), right) << round;
            ASSERT_LE(b.y + (b.sy2 - b.sy1), bottom) << round;
        }
        // Phases 0 and 1 once each, then 2, or no call at all.
        if (!calls.empty()) {
            ASSERT_EQ(calls.size(), 3u) << round;
            EXPECT_EQ(calls[0].phase, 0);
            EXPECT_EQ(calls[1].phase, 1);
            EXPECT_EQ(calls[2].phase, 2);
        }
    }
}

TEST(ZTextClip, EdgesCutGlyphsAndTheWalkStopsAtTheRight)
{
    MonoFace f;
    // Clip 4..20 wide, 0..6 high; text starts 2 left of the clip.
    f.face->drawStringClipped("ABCD", 4, 0, 20, 6, -2, 0, -1, nullptr, nullptr, -1, 0.0f);
    // Traced with 8-wide glyphs, x is taken from the clip's left. A covers 2..10 and is cut to
    // 4..10, 6 wide; B covers 10..18 whole; C covers 18..26 and is cut to 18..20. D would start at
    // 26, past the right, so the walk ends with three blits.
    ASSERT_EQ(f.page->blits.size(), 3u);
    const RecordedBlit& a = f.page->blits[0];
    EXPECT_FLOAT_EQ(a.x, 4);
    EXPECT_FLOAT_EQ(a.sx2 - a.sx1, 6); // 2 columns cut at the left
    EXPECT_FLOAT_EQ(a.sy2 - a.sy1, 6); // cut at the bottom
    const RecordedBlit& c = f.page->blits[2];
    EXPECT_FLOAT_EQ(c.x, 18);
    EXPECT_FLOAT_EQ(c.sx2 - c.sx1, 2);
    // A clip with its bottom above its top has no height.
    f.page->blits.clear();
    f.face->drawStringClipped("ABCD", 0, 50, 100, 10, 0, 0, -1, nullptr, nullptr, -1, 0.0f);
    EXPECT_TRUE(f.page->blits.empty());
}

TEST(ZTextClip, CursorAfterTheTextIsTheSpaceCell)
{
    MonoFace f;
    std::vector<CursorCall> calls;
    // Cursor 2 is the length of "AB", so it sits after B, at 3 + 8 + 8 = 19. It spans one 8-wide,
    // 10-high cell, giving 19..27 across and 5..15 down.
    f.face->drawStringClipped("AB", 0, 0, 100, 100, 3, 5, 2, recordCursor, &calls, -1, 0.0f);
    EXPECT_EQ(f.page->blits.size(), 2u);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FLOAT_EQ(calls[0].left, 19);
    EXPECT_FLOAT_EQ(calls[0].right, 27);
    EXPECT_FLOAT_EQ(calls[0].top, 5);
    EXPECT_FLOAT_EQ(calls[0].bottom, 15);
    // A cursor on a glyph is reported around the glyph's blit.
    calls.clear();
    f.page->blits.clear();
    f.face->drawStringClipped("AB", 0, 0, 100, 100, 0, 0, 1, recordCursor, &calls, -1, 0.0f);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FLOAT_EQ(calls[1].left, 8);
    // A cursor right of the clip is not reported.
    calls.clear();
    // In a clip 20 wide the fifth character would start at 40. The walk stops before reaching the
    // cursor, and the callback is never called, not even for phase 0.
    f.face->drawStringClipped("ABCDEFGH", 0, 0, 20, 100, 0, 0, 5, recordCursor, &calls, -1, 0.0f);
    EXPECT_TRUE(calls.empty());
}

TEST(ZTextClip, HitTestsAgreeWithExtents)
{
    MonoFace f(7);
    const char* text = "Wide text";
    const int64_t n = 9;
    for (int64_t x : {0, 13, -5}) {
        for (int64_t i = 0; i <= n; ++i) {
            int64_t x1 = 0, x2 = 0;
            ASSERT_TRUE(f.face->getCharExtent(text, 100, 999, x, i, &x1, &x2, -1, 0.0f));
            EXPECT_EQ(x2 - x1, 7);
            for (int64_t p = x1; p < x2; ++p)
                EXPECT_EQ(f.face->getCharIndexAtX(text, 100, 999, x, p, false, -1, 0.0f), i) << p;
            float fx1 = 0, fx2 = 0;
            ASSERT_TRUE(f.face->getCharExtentF(text, 100.0f, 0.0f, static_cast<float>(x), i, &fx1, &fx2, -1, 0.0f));
            EXPECT_FLOAT_EQ(fx1, static_cast<float>(x1));
        }
        // The outputs start at 1 and 2 so the test can see that a failed call still writes both,
        // here as 100, the left passed in.
        int64_t x1 = 1, x2 = 2;
        EXPECT_FALSE(f.face->getCharExtent(text, 100, 0, x, n + 1, &x1, &x2, -1, 0.0f));
        EXPECT_EQ(x1, 100);
        EXPECT_EQ(x2, 100);
        EXPECT_EQ(f.face->getCharIndexAtX(text, 100, 0, x, 100 + x - 1, false, -1, 0.0f), -1);
        EXPECT_EQ(f.face->getCharIndexAtX(text, 100, 0, x, 100 + x - 1, true, -1, 0.0f), 0);
        // 7 * (n + 1) = 70 lies just past the 63-wide text and the 7-wide end cell. Unclamped this
        // gives -1; clamped it gives n, the end position.
        EXPECT_EQ(f.face->getCharIndexAtX(text, 100, 0, x, 100 + x + 7 * (n + 1), false, -1, 0.0f), -1);
        EXPECT_EQ(f.face->getCharIndexAtX(text, 100, 0, x, 100 + x + 7 * (n + 1), true, -1, 0.0f), n);
    }
    // The empty string clamps to 0 on either side.
    EXPECT_EQ(f.face->getCharIndexAtX("", 0, 0, 0, -5, true, -1, 0.0f), 0);
    EXPECT_EQ(f.face->getCharIndexAtX("", 0, 0, 0, 50, true, -1, 0.0f), 0);
}
