// The level source reader: a full source read into its header, cells, placements and exit, and
// a table of broken sources, each refused with the file and the line at fault.
#include <string>

#include <gtest/gtest.h>

#include "BakeLevelSource.h"

namespace {

const char* const MAP =
    "map:\n"
    "#............#\n"   // line 7 after a five-line header
    "#............#\n"
    "#.P...G......#\n"
    "#............#\n"
    "#...G....G...#\n"
    "#....sss.....#\n"   // 12
    "#...........X#\n"   // 13
    "#.G.......G..#\n"
    "#............#\n"
    "##############\n"   // 16
    "end\n";

// The tail goes after "end", which is where placement lines belong.
std::string source(const std::string& header, const std::string& tail = "")
{
    return header + MAP + tail;
}

const std::string GOOD_HEADER = "# a comment\ntitle: Kelp Run\ntheme: snow\nmode: action\nwater: 2\n";

} // namespace

// The eight placements are the map's P and five G in reading order, then the two "at" lines in
// their order.
TEST(BakeLevelSource, ReadsHeaderMapPlacementsAndExit)
{
    BakeLevelSource s;
    std::string error;
    // The B line gives no variables and the Q line gives two.
    ASSERT_TRUE(bakeParseLevelSource(source(GOOD_HEADER, "at 6 1 B\nat 3 3 Q 200 3\n"), "k.txt", s, error)) << error;
    EXPECT_EQ("Kelp Run", s.title);
    EXPECT_EQ(2, s.theme);
    EXPECT_EQ(0, s.mode);
    EXPECT_EQ(2, s.waterRow);
    EXPECT_EQ(14, s.columns);
    EXPECT_EQ(10, s.rows);
    EXPECT_EQ(12, s.exitColumn);
    EXPECT_EQ(6, s.exitRow);
    EXPECT_EQ("#....sss.....#", s.cells[5]);
    EXPECT_EQ("#............#", s.cells[2]) << "placements leave open cells";
    ASSERT_EQ(8u, s.placements.size());
    EXPECT_EQ(0, s.placements[0].type);
    EXPECT_EQ(2, s.placements[0].column);
    EXPECT_EQ(2, s.placements[0].row);
    // A bird turns back 512 pixels right of its start; listed variables replace the defaults.
    EXPECT_EQ(10, s.placements[6].type);
    // The bird's start is taken as 6 * 64 + 32 = 416, so its turning point is 928.
    EXPECT_EQ(6 * 64 + 32 + 512, s.placements[6].vars[0]);
    EXPECT_EQ(17, s.placements[7].type);
    EXPECT_EQ(200, s.placements[7].vars[0]);
    EXPECT_EQ(3, s.placements[7].vars[1]);
}

TEST(BakeLevelSource, BrokenSourcesNameTheFileAndLine)
{
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {source("title: A\ntheme: reef\nmode: action\nwater: 2\ncolour: red\n"), "b.txt:5: unknown header"},
        {source("title: A\ntheme: coral\nmode: action\nwater: 2\n"), "b.txt:2: theme is one of"},
        {source("title: A/B\ntheme: reef\nmode: action\nwater: 2\n"), "b.txt:1: title may hold"},
        {source("title: A\ntheme: reef\nmode: stunt\nwater: 2\nmedals: 300 200 100\n"), "b.txt:5: medal scores must rise"},
        {source("title: A\ntheme: reef\nmode: race\nwater: 2\ntimes: 10 20 nan\n"), "b.txt:5: a race time"},
        {source("title: A\ntheme: reef\nmode: race\nwater: 2\n"), "b.txt:16: a race level needs times"},
        {source(GOOD_HEADER, "at 3 3 Z\n"), "b.txt:18: unknown placement letter"},
        {source(GOOD_HEADER, "at 13 3 M\n"), "b.txt:18: a placement outside the level"},
        {source(GOOD_HEADER, "at 6 5 M\n"), "b.txt:18: a placement inside terrain"},
        {source(GOOD_HEADER, "at 3 3 G\n"), "b.txt:18: an action level needs exactly five gold"},
        {source(GOOD_HEADER, "at 3 3 P\n"), "b.txt:18: a level needs exactly one player start"},
        {source(GOOD_HEADER, "title: B\n"), "b.txt:18: after the map only"},
        {GOOD_HEADER + "map:\n#...#\n#..#\nend\n", "b.txt:8: every map row must be as long"},
        {GOOD_HEADER + "map:\n#............#\n", "b.txt:7: the map has no \"end\""},
        {GOOD_HEADER + "map:\n#......%.....#\nend\n", "b.txt:7: unknown map character '%'"},
        {GOOD_HEADER + "map:\n#.....X.....X#\nend\n", "b.txt:7: a second exit X"},
        {GOOD_HEADER + "map:\n#............#\n\nend\n", "b.txt:8: an empty line inside the map"},
        {GOOD_HEADER + "map:\n#..P.........#\n#.....s#.....#\n##############\nend\n",
         "b.txt:7: the map must be at least 13 x 10"},
    };
    for (const auto& c : cases) {
        BakeLevelSource s;
        std::string error;
        // The expected text only has to begin the message; anything after it is not checked.
        EXPECT_FALSE(bakeParseLevelSource(c.text, "b.txt", s, error)) << c.error;
        EXPECT_EQ(0u, error.find(c.error)) << "got: " << error;
    }
}

TEST(BakeLevelSource, EdgesOfTheMapAndTouchingMaterials)
{
    std::string text = source(GOOD_HEADER);
    BakeLevelSource s;
    std::string error;
    // An open cell in the last column.
    std::string open = text;
    // Each replacement swaps a whole 14-character row, so the line numbers stay as in MAP; the one
    // reader is reused for both calls and the whole message is compared.
    open.replace(open.find("#...........X#"), 14, "#...........X.");
    EXPECT_FALSE(bakeParseLevelSource(open, "e.txt", s, error));
    EXPECT_EQ("e.txt:13: the last column must be terrain", error);
    // Sand set against rock.
    std::string touching = text;
    // The sand now ends directly against rock; the only change is at column 8.
    touching.replace(touching.find("#....sss.....#"), 14, "#....sss#....#");
    EXPECT_FALSE(bakeParseLevelSource(touching, "e.txt", s, error));
    EXPECT_EQ("e.txt:12: two terrain materials touch at column 7", error);
}

// A single open cell between terrain, across or down, is refused with its line and column; two
// cells are a passage, and a source not yet reworked may be read with the rule off.
TEST(BakeLevelSource, OneCellGapsAreRefused)
{
    // Each case swaps rows 12–14 of MAP and keeps the exit and all five gold, so only the gap rule
    // can fail.
    const struct {
        const char* rows[3]; // source lines 12-14
        const char* error;
    } cases[] = {
        {{"#....s.s.....#", "#...........X#", "#.G.......G..#"}, "g.txt:12: a one-cell gap at column 6"},
        {{"#....sss.....#", "#...........X#", "#.G...s...G..#"}, "g.txt:13: a one-cell gap at column 6"},
        {{"#.s..........#", "#...........X#", "#.G.......G..#"}, "g.txt:12: a one-cell gap at column 1"},
        {{"#....s..s....#", "#...........X#", "#.G.......G..#"}, nullptr},
    };
    // The rows to swap are found by their text; each occurs once in MAP, so find hits the intended
    // line.
    const char* const original[3] = {"#....sss.....#", "#...........X#", "#.G.......G..#"};
    for (const auto& c : cases) {
        std::string text = source(GOOD_HEADER);
        for (int i = 0; i < 3; ++i)
            text.replace(text.find(original[i]), 14, c.rows[i]);
        BakeLevelSource s;
        std::string error;
        // The last case has two open cells between sand at columns 5 and 8, a passage, and must
        // read without error.
        const bool read = bakeParseLevelSource(text, "g.txt", s, error);
        if (!c.error) {
            EXPECT_TRUE(read) << c.rows[0] << ": " << error;
            continue;
        }
        EXPECT_FALSE(read) << c.rows[0];
        EXPECT_EQ(0u, error.find(c.error)) << "got: " << error;
    }
}
