// Line breaking of the two text boxes with a fixed-width face (8 pixels a character): breaks
// after spaces, words wider than the box split from the front, newlines, leading spaces
// trimmed from drawn lines, and the empty text.
#include "FB_TextBox.h"

#include <gtest/gtest.h>

#include "FB_TrueTypeFont.h"
#include "engine/TextFixtures.h"

using textfixtures::MonoFace;

namespace {

const int32_t X = 10, Y = 20, LINE = 12;

// The drawn text by line number (from each blit's y), empty lines included.
std::vector<std::string> linesByNumber(const MonoFace& mono)
{
    std::vector<std::string> out;
    for (const RecordedBlit& b : mono.page->blits) {
        const size_t n = (size_t)((b.y - Y) / LINE);
        if (out.size() <= n)
            out.resize(n + 1);
        const int64_t c = mono.table.codeAt(b.sx1, b.sy1);
        out[n] += c >= 32 && c < 127 ? (char)c : '?';
    }
    mono.page->blits.clear();
    return out;
}

struct Case {
    const char* text;
    int32_t width;
    std::vector<std::string> lines;
};

const Case kCommon[] = {
    {"the quick brown fox", 80, {"the quick ", "brown fox"}},
    {"the quick brown fox", 350, {"the quick brown fox"}},
    // Room for five characters: the long word loses one letter a line from its front.
    {"abcdefghij xyz", 40, {"a", "b", "c", "d", "e", "fghij ", "xyz"}},
    {"aaaa   bbbb", 40, {"aaaa  ", "bbbb"}},
    {"", 40, {}},
};

} // namespace

TEST(TextBox, BreaksLinesToFitTheWidth)
{
    for (const Case& c : kCommon) {
        MonoFace mono;
        FB_TextBox box(c.text, X, Y, c.width, LINE, mono.face, 0);
        box.draw();
        EXPECT_EQ(linesByNumber(mono), c.lines) << c.text << " in " << c.width;
    }
}

TEST(TextBox, SpacingCountsInTheMeasure)
{
    MonoFace mono;
    // 10 pixels a character with spacing 2: "aaaa b" measures 60 (48 without spacing).
    FB_TextBox box("aaaa bb", X, Y, 55, LINE, mono.face, 2);
    box.draw();
    EXPECT_EQ(linesByNumber(mono), (std::vector<std::string>{"aaaa ", "bb"}));
}

TEST(TextBox, ANewlineStartsTheNextLineInTheBitmapBoxAndEndsItsOwnInTheTrueTypeBox)
{
    MonoFace mono;
    FB_TextBox box("ab\ncd\n\nef", X, Y, 100, LINE, mono.face, 0);
    box.draw();
    std::vector<std::string> bitmap = linesByNumber(mono);
    ASSERT_EQ(bitmap.size(), 4u);
    EXPECT_EQ(bitmap[0], "ab");
    EXPECT_EQ(bitmap[1].substr(bitmap[1].size() - 2), "cd");
    EXPECT_EQ(bitmap[3].substr(bitmap[3].size() - 2), "ef");

    // A bitmap face inside the TrueType wrapper, on the same fixed-width table.
    textfixtures::RecordingPictures pictures;
    FB_TrueTypeFont font;
    font.loadBitmap("mono.png", mono.table.glyphs.data(), 0.0f);
    FB_TrueTypeTextBox ttBox("ab\ncd\n\nef", X, Y, 100, LINE, &font);
    ttBox.draw();
    RecordingGraphic* page = static_cast<RecordingGraphic*>(font.getBitmapFace()->getPageGraphic(0));
    std::vector<std::string> lines;
    for (const RecordedBlit& b : page->blits) {
        const size_t n = (size_t)((b.y - Y) / LINE);
        if (lines.size() <= n)
            lines.resize(n + 1);
        lines[n] += (char)mono.table.codeAt(b.sx1, b.sy1);
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 2), "ab");
    EXPECT_EQ(lines[1].substr(0, 2), "cd");
    EXPECT_EQ(lines[3], "ef");
}

TEST(TextBox, TrueTypeBoxBreaksWithTheFontsMeasure)
{
    MonoFace mono;
    textfixtures::RecordingPictures pictures;
    for (const Case& c : kCommon) {
        FB_TrueTypeFont font;
        font.loadBitmap("mono.png", mono.table.glyphs.data(), 0.0f);
        FB_TrueTypeTextBox box(c.text, X, Y, c.width, LINE, &font);
        box.draw();
        RecordingGraphic* page = static_cast<RecordingGraphic*>(font.getBitmapFace()->getPageGraphic(0));
        std::vector<std::string> lines;
        for (const RecordedBlit& b : page->blits) {
            const size_t n = (size_t)((b.y - Y) / LINE);
            if (lines.size() <= n)
                lines.resize(n + 1);
            lines[n] += (char)mono.table.codeAt(b.sx1, b.sy1);
        }
        EXPECT_EQ(lines, c.lines) << c.text << " in " << c.width;
    }
}

TEST(TextBox, TrimLeadingSpaces)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"", ""}, {"   ", ""}, {"  a b ", "a b "}, {"\n a", "\n a"}, {"x", "x"}};
    for (const auto& c : cases)
        EXPECT_EQ(trimLeadingSpaces(c.in), c.out) << '"' << c.in << '"';
}
