// Paragraph layout with a monospace fixture face (cells 8 wide, lines 10 high): the lines each
// style makes, their positions, heights, cursor rectangles and hit tests.
#include <gtest/gtest.h>

#include "TextFixtures.h"

using textfixtures::MonoFace;

namespace {

struct LineStart {
    std::string text;
    float x;
};

std::vector<LineStart> drawnLines(const MonoFace& f)
{
    std::vector<LineStart> out;
    std::vector<std::string> texts = f.lines();
    float lastY = -1e9f;
    size_t line = 0;
    for (const RecordedBlit& b : f.page->blits) {
        if (b.y != lastY) {
            out.push_back({texts[line++], b.x});
            lastY = b.y;
        }
    }
    return out;
}

} // namespace

TEST(ZTextParagraph, LinesPerStyle)
{
    struct Case {
        const char* what;
        const char* text;
        int64_t width;
        int64_t style;
        std::vector<std::string> lines;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {"left wraps at blanks", "ab cd ef", 40, Z_TEXT_STYLE_LEFT, {"ab cd", "ef"}, {0, 0}},
        // The scan stops inside the long word and never sees the blank after it.
        {"overflowing word takes the rest", "aa verylongword bb", 24, Z_TEXT_STYLE_LEFT,
         {"aa", "verylongword bb"}, {0, 0}},
        {"line feeds", "ab\ncd", 400, Z_TEXT_STYLE_LEFT, {"ab", "cd"}, {0, 0}},
        {"right", "ab cd", 32, Z_TEXT_STYLE_RIGHT, {"ab", "cd"}, {16, 16}},
        {"trailing blanks do not count for the right edge", "ab   cd", 32, Z_TEXT_STYLE_RIGHT, {"ab", "cd"},
         {16, 16}},
        {"centred rounds half up", "ab", 31, Z_TEXT_STYLE_CENTERED, {"ab"}, {8}},
        {"anywhere breaks inside words", "abcdef", 24, Z_TEXT_STYLE_JUSTIFIED_ANYWHERE, {"abc", "def"}, {0, 0}},
        {"narrower than one character", "abc", 5, Z_TEXT_STYLE_JUSTIFIED_ANYWHERE, {"a", "b", "c"}, {0, 0, 0}},
        {"raw keeps blanks at line ends", "ab cd", 24, Z_TEXT_STYLE_JUSTIFIED_RAW, {"ab ", "cd"}, {0, 0}},
        {"tabs and returns are dropped", "a\tb\r", 100, Z_TEXT_STYLE_LEFT, {"ab"}, {0}},
    };
    for (const Case& c : cases) {
        MonoFace f;
        f.face->drawParagraph(c.text, 0, c.width, 0, c.style, 0.0f, -1.0f);
        std::vector<LineStart> lines = drawnLines(f);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.what;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i]) << c.what;
            EXPECT_FLOAT_EQ(lines[i].x, c.xs[i]) << c.what;
        }
    }
}

TEST(ZTextParagraph, JustifiedLinesShareTheSlackBetweenSpaces)
{
    MonoFace f;
    // "aa bb cc" is 64 wide in a box of 70: each of the two spaces grows by 3.
    f.face->drawParagraph("aa bb cc dd", 0, 70, 0, Z_TEXT_STYLE_JUSTIFIED, 0.0f, -1.0f);
    std::vector<float> xs;
    for (const RecordedBlit& b : f.page->blits)
        xs.push_back(b.x);
    EXPECT_EQ(xs, (std::vector<float>{0, 8, 16, 27, 35, 43, 54, 62, 0, 8}));
    // The extra space width is back to 0 afterwards.
    f.page->blits.clear();
    f.face->drawString("a b", 0, 0, -1, 0.0f);
    EXPECT_FLOAT_EQ(f.page->blits[2].x, 16);
    // Character gaps share the slack in the anywhere style; a one-word line is not stretched.
    f.page->blits.clear();
    f.face->drawParagraph("abcdefg", 0, 44, 0, Z_TEXT_STYLE_JUSTIFIED_ANYWHERE, 0.0f, -1.0f);
    EXPECT_FLOAT_EQ(f.page->blits[4].x, 44 - 8);
    f.page->blits.clear();
    f.face->drawParagraph("abc de", 0, 40, 0, Z_TEXT_STYLE_JUSTIFIED, 0.0f, -1.0f);
    EXPECT_FLOAT_EQ(f.page->blits[2].x, 16);
}

TEST(ZTextParagraph, HeightsAndWidths)
{
    MonoFace f;
    struct Case {
        const char* text;
        float lineHeight;
        float lineSpacing;
        int64_t height;
    };
    const Case cases[] = {
        {"", -1.0f, 0.0f, 10},
        {"abc\n", -1.0f, 0.0f, 20},
        {"a\n\nb", -1.0f, 0.0f, 30},
        {"ab cd ef", 20.0f, 4.0f, 68},
    };
    for (const Case& c : cases) {
        f.face->setLineSpacing(c.lineSpacing);
        EXPECT_EQ(f.face->getParagraphHeight(c.text, 0, 16, 7, Z_TEXT_STYLE_LEFT, 0.0f, c.lineHeight), c.height)
            << c.text;
    }
    f.face->setLineSpacing(0.0f);
    EXPECT_EQ(f.face->getParagraphWidth("ab cdef gh", 0, 48, 0, Z_TEXT_STYLE_LEFT, 0.0f, -1.0f), 32);
    EXPECT_EQ(f.face->getParagraphWidth("ab\ncdefg", 0, 400, 0, Z_TEXT_STYLE_CENTERED, 0.0f, -1.0f), 40);
}

TEST(ZTextParagraph, WideCharactersAllowBreaksAfterThem)
{
    MonoFace f(8, {0x2014});
    // UTF-8 "abc" + em dash + "defgh": after the dash a line may end before any character.
    const char* text = "abc\xE2\x80\x94" "defgh";
    float bottom = ZTextFace::layoutParagraph(f.face, Z_TEXT_ENCODING_UTF8, text, Z_TEXT_STYLE_LEFT, 0, 0, 0.0f,
                                              0.0f, 48.0f, 0.0f, 0.0f, 10.0f, 0.0f, Z_TEXT_LAYOUT_DRAW, nullptr,
                                              nullptr, nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(bottom, 20.0f);
    std::vector<LineStart> lines = drawnLines(f);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "abc?de");
    EXPECT_EQ(lines[1].text, "fgh");
}

TEST(ZTextParagraph, CursorRectanglesAndIndexAtPoints)
{
    MonoFace f;
    const char* text = "ab cd\nef";
    int64_t l = 0, t = 0, r = 0, b = 0;
    // Box at (100, 50), 32 wide: lines "ab", "cd", "ef".
    ASSERT_TRUE(f.face->getParagraphCursorRect(text, 100, 50, 132, 200, 0, 0, 0, 1, &l, &t, &r, &b, 0.0f, -1.0f));
    EXPECT_EQ(l, 108);
    EXPECT_EQ(r, 116);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(b, 10);
    ASSERT_TRUE(f.face->getParagraphCursorRect(text, 100, 50, 132, 200, 0, 0, 0, 3, &l, &t, &r, &b, 0.0f, -1.0f));
    EXPECT_EQ(l, 100);
    EXPECT_EQ(t, 10);
    // After the last character: one space advance after the last line's end.
    ASSERT_TRUE(f.face->getParagraphCursorRect(text, 100, 50, 132, 200, 0, 0, 0, 8, &l, &t, &r, &b, 0.0f, -1.0f));
    EXPECT_EQ(l, 116);
    EXPECT_EQ(r, 124);
    EXPECT_EQ(t, 20);
    // Scrolling moves the rectangle.
    ASSERT_TRUE(f.face->getParagraphCursorRect(text, 100, 50, 132, 200, 0, -5, -10, 0, &l, &t, &r, &b, 0.0f, -1.0f));
    EXPECT_EQ(l, 95);
    EXPECT_EQ(t, -10);
    EXPECT_FALSE(f.face->getParagraphCursorRect(text, 100, 50, 132, 200, 0, 0, 0, 9, &l, &t, &r, &b, 0.0f, -1.0f));

    struct Hit {
        int64_t x, y, index;
    };
    const Hit hits[] = {
        {100, 0, 0}, {109, 5, 1}, {131, 5, 2}, {100, 12, 3}, {109, 19, 4}, {108, 25, 7}, {300, 25, 8},
        {100, 35, -1}, {100, -1, -1},
    };
    for (const Hit& h : hits)
        EXPECT_EQ(f.face->getParagraphIndexAt(text, 100, 50, 132, 200, 0, 0, 0, h.x, h.y, 0.0f, -1.0f), h.index)
            << h.x << "," << h.y;
    // An index query that ends early still leaves the extra space width at 0.
    f.face->getParagraphIndexAt("aa bb cc dd", 0, 0, 70, 100, Z_TEXT_STYLE_JUSTIFIED, 0, 0, 3, 3, 0.0f, -1.0f);
    f.face->drawString("a b", 0, 0, -1, 0.0f);
    EXPECT_FLOAT_EQ(f.page->blits.back().x, 16);
}

TEST(ZTextParagraph, DrawingWithACursorClipsToTheBox)
{
    MonoFace f;
    std::vector<int64_t> phases;
    auto callback = [](ZTextFace*, void* user, int64_t phase, float, float, float, float) {
        static_cast<std::vector<int64_t>*>(user)->push_back(phase);
    };
    // Lines "ab", "cd", "ef" with the box 15 high: only the first two are drawn, the second cut.
    f.face->drawParagraphWithCursor("ab cd ef", 10, 20, 42, 35, 0, 0, 0, 4, callback, &phases, 0.0f, -1.0f);
    ASSERT_EQ(f.page->blits.size(), 4u);
    EXPECT_FLOAT_EQ(f.page->blits[2].y, 30);
    EXPECT_FLOAT_EQ(f.page->blits[2].sy2 - f.page->blits[2].sy1, 5);
    EXPECT_EQ(phases, (std::vector<int64_t>{0, 1, 2}));
}
