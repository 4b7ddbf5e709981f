// FB_BinaryFile: the byte layout of every primitive, the tile grid's widening and row rule,
// the checks every reader makes before it allocates or copies (a failed read leaves the
// destination as it was and logs one line), and atomic replacement on writing.
#include "FB_BinaryFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FB_ByteGrid.h"
#include "FB_TileGrid.h"
#include "TestFolder.h"
#include "ZLog.h"
#include "game/framework/base/FB_TestFiles.h"

using fbtest::Bytes;

namespace {

// Fixture for the FB_BinaryFile tests. Each test gets its own TestFolder. The reader and writer
// are reached only through static calls, so their open state carries from one test to the next;
// SetUp empties the in-memory log and TearDown closes both sides.
class BinaryFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.valid());
        ZLog::reset();
    }
    void TearDown() override
    {
        // Closing here covers a test that stopped at a failed ASSERT while a file was still open,
        // so that file cannot carry into the next test.
        FB_BinaryFile::closeRead();
        FB_BinaryFile::closeWrite();
    }

    // Defaults to "data"; otherFiles("data") relies on that name to spot anything else left in the
    // folder.
    std::string path(const char* name = "data") const { return m_folder.file(name); }

    // Writes the bytes and opens them for reading.
    void openBytes(const Bytes& b)
    {
        // An ASSERT inside a void helper only returns from the helper, so a test calling openBytes
        // goes on after a failed write or open.
        ASSERT_TRUE(fbtest::writeFile(path(), b));
        ASSERT_TRUE(FB_BinaryFile::openRead(path().c_str()));
    }

    // Most failure cases expect exactly one such line, so the log is reset before each case that
    // counts.
    int errorLines() const { return fbtest::countLines(ZLog::getMemoryText(), "ERROR"); }

    // Names in the test folder other than the given one (leftover temporary files).
    std::vector<std::string> otherFiles(const std::string& keep) const
    {
        std::vector<std::string> names;
        // Lists the folder after a write to show that no temporary file was left beside the
        // target; ".", ".." and the kept name are skipped.
        if (DIR* d = opendir(m_folder.path().c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != ".." && n != keep)
                    names.push_back(n);
            }
            closedir(d);
        }
        return names;
    }

    TestFolder m_folder;
};

// Worked layout: int 4 bytes, int16 2, byte 1, each bool 4, double 8, empty string 4+1, "ab" 4+3,
// count 4, so the file is 39 bytes. A bool is a whole int32 of 1 or 0, a string's length includes
// its NUL, and writeInt(1) gives {1,0,0,0} further down, so ints are little-endian.
TEST_F(BinaryFileTest, PrimitivesHaveTheirByteLayout)
{
    ASSERT_TRUE(FB_BinaryFile::openWrite(path().c_str()));
    FB_BinaryFile::writeInt(-2);
    FB_BinaryFile::writeInt16(0x1234);
    FB_BinaryFile::writeByte(0xAB);
    FB_BinaryFile::writeBool(true);
    FB_BinaryFile::writeBool(false);
    FB_BinaryFile::writeDouble(0.5);
    FB_BinaryFile::writeString("");
    FB_BinaryFile::writeString("ab");
    FB_BinaryFile::writeCount(3);
    ASSERT_TRUE(FB_BinaryFile::closeWrite());

    Bytes expected;
    fbtest::putInt(expected, -2);
    fbtest::putInt16(expected, 0x1234);
    expected.push_back(0xAB);
    fbtest::putInt(expected, 1);
    fbtest::putInt(expected, 0);
    fbtest::putDouble(expected, 0.5);
    fbtest::putInt(expected, 1); // the empty string is its NUL
    expected.push_back(0);
    fbtest::putInt(expected, 3);
    // Three bytes of the literal "ab" take in its terminating NUL, which matches the stored length
    // 3.
    fbtest::putRaw(expected, "ab", 3);
    fbtest::putInt(expected, 3);
    EXPECT_EQ(expected, fbtest::readFile(path()));

    ASSERT_TRUE(FB_BinaryFile::openRead(path().c_str()));
    int32_t i = 0, count = 0;
    int16_t s = 0;
    uint8_t b = 0;
    // Every destination starts at a value other than the stored one (f true, empty "x"), so a read
    // that reports success without writing is caught.
    bool t = false, f = true;
    double d = 0;
    std::string empty = "x", ab;
    EXPECT_TRUE(FB_BinaryFile::readInt(i));
    EXPECT_TRUE(FB_BinaryFile::readInt16(s));
    EXPECT_TRUE(FB_BinaryFile::readByte(b));
    EXPECT_TRUE(FB_BinaryFile::readBool(t));
    EXPECT_TRUE(FB_BinaryFile::readBool(f));
    EXPECT_TRUE(FB_BinaryFile::readDouble(d));
    EXPECT_TRUE(FB_BinaryFile::readString(empty));
    EXPECT_TRUE(FB_BinaryFile::readString(ab));
    EXPECT_TRUE(FB_BinaryFile::readCount(count));
    EXPECT_EQ(-2, i);
    EXPECT_EQ(0x1234, s);
    EXPECT_EQ(0xAB, b);
    EXPECT_TRUE(t);
    EXPECT_FALSE(f);
    EXPECT_EQ(0.5, d);
    EXPECT_EQ("", empty);
    EXPECT_EQ("ab", ab);
    EXPECT_EQ(3, count);
    EXPECT_EQ(0, errorLines());
}

TEST_F(BinaryFileTest, OnlyAStoredOneIsTrue)
{
    // Each value is nonzero, so a reader treating any nonzero int as true would fail; 256 also has
    // a first byte of 0 and -1 a first byte of 0xFF.
    for (int32_t stored : {2, -1, 256}) {
        Bytes b;
        fbtest::putInt(b, stored);
        openBytes(b);
        // Starts true, so a false can only come from the read.
        bool v = true;
        EXPECT_TRUE(FB_BinaryFile::readBool(v));
        EXPECT_FALSE(v) << stored;
    }
}

TEST_F(BinaryFileTest, EndOfFileGivesTheDesignedValues)
{
    // With two bytes, every read below hits the end of the file.
    openBytes({1, 2}); // shorter than any int32
    int32_t i = 7, count = 7;
    bool flag = true;
    double d = 2.5;
    std::string s = "kept";
    EXPECT_FALSE(FB_BinaryFile::readInt(i));
    EXPECT_FALSE(FB_BinaryFile::readBool(flag));
    EXPECT_FALSE(FB_BinaryFile::readCount(count));
    EXPECT_FALSE(FB_BinaryFile::readDouble(d));
    EXPECT_FALSE(FB_BinaryFile::readString(s));
    // The values left behind differ by type: readInt sets 0 and readBool sets false on failure,
    // while readCount, readDouble and readString keep what the destination held.
    EXPECT_EQ(0, i);
    EXPECT_FALSE(flag);
    EXPECT_EQ(7, count);
    EXPECT_EQ(2.5, d);
    EXPECT_EQ("kept", s);
    EXPECT_EQ(1, errorLines()); // one line for the whole bad file
}

TEST_F(BinaryFileTest, BadStringsFailAndKeepTheDestination)
{
    // A length counts the final NUL, so 0 fails because there is no room for it. 500 is the
    // longest accepted (499 characters), and 501 fails even though all 501 bytes are present. "cut
    // short" claims 10 bytes but holds 4. With an embedded NUL the text stops at the first one,
    // giving "a".
    struct Case { const char* name; int32_t length; std::string bytes; bool ok; std::string text; } cases[] = {
        {"zero length", 0, "", false, ""},
        {"negative length", -1, "", false, ""},
        {"beyond the buffer", 501, std::string(501, '\0'), false, ""},
        {"no final NUL", 3, "abc", false, ""},
        {"cut short", 10, std::string("abc\0", 4), false, ""},
        {"embedded NUL ends the text", 4, std::string("a\0b\0", 4), true, "a"},
        {"longest allowed", 500, std::string(499, 'z') + '\0', true, std::string(499, 'z')},
    };
    for (const Case& c : cases) {
        // Reset per case, since each case expects its own count of zero or one error line.
        ZLog::reset();
        Bytes b;
        fbtest::putInt(b, c.length);
        // The std::string(..., n) constructors keep embedded NULs, so size() covers every byte of
        // the case.
        fbtest::putRaw(b, c.bytes.data(), c.bytes.size());
        openBytes(b);
        std::string text = "before";
        EXPECT_EQ(c.ok, FB_BinaryFile::readString(text)) << c.name;
        EXPECT_EQ(c.ok ? c.text : std::string("before"), text) << c.name;
        EXPECT_EQ(c.ok ? 0 : 1, errorLines()) << c.name;
    }
}

// A 500-character string would be stored with length 501, above the 500 that readString accepts,
// so the writer refuses it. closeWrite reports failure and logs one line, and the existing
// two-byte file stays in place instead of being replaced.
TEST_F(BinaryFileTest, OverlongStringFailsTheWholeFile)
{
    ASSERT_TRUE(fbtest::writeFile(path(), {9, 9}));
    ASSERT_TRUE(FB_BinaryFile::openWrite(path().c_str()));
    FB_BinaryFile::writeInt(1);
    FB_BinaryFile::writeString(std::string(500, 'x')); // could never be read back
    EXPECT_FALSE(FB_BinaryFile::closeWrite());
    EXPECT_EQ(Bytes({9, 9}), fbtest::readFile(path()));
    EXPECT_EQ(1, errorLines());
}

// The stored tile rows of the examples: 12 columns, rows "5 0 ... 0", "... 214 215 0 0",
// all zeros, and the sky pair "215 214 215 0 ...".
Bytes tileFixture()
{
    Bytes b;
    fbtest::putInt(b, 12);
    fbtest::putInt(b, 4);
    // The all-zero row is written as {0}; aggregate initialisation zeros the remaining cells. The
    // fixture is the header 12 and 4, then 48 int16 cells row by row: 104 bytes.
    const int16_t rows[4][12] = {
        {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 2, 3, 4, 5, 6, 7, 8, 214, 215, 0, 0},
        {0},
        {215, 214, 215, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& row : rows)
        for (int16_t cell : row)
            fbtest::putInt16(b, cell);
    return b;
}

// Reads one row through get(column, row), with the column first.
std::vector<int16_t> row(const FB_TileGrid& g, int32_t r)
{
    std::vector<int16_t> out;
    for (int32_t c = 0; c < g.columns; ++c)
        out.push_back(g.get(c, r));
    return out;
}

// Widening to 18 fills from the cell after each row's last nonzero tile. Row 0 ends in 5 at column
// 0, so all 18 cells are 5. Row 1 ends in 215 at column 9, so columns 10 to 17 alternate starting
// with 214. Row 3 continues the alternation from column 3. An all-zero row stays zero, and stored
// zeros inside the old width are filled too.
TEST_F(BinaryFileTest, TileGridWideningContinuesEachRowAfterItsLastTile)
{
    openBytes(tileFixture());
    FB_TileGrid* grid = nullptr;
    // A null pointer asks the reader to allocate the grid, which the caller then deletes.
    ASSERT_TRUE(FB_BinaryFile::readTileGrid(grid, 18));
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(18, grid->columns);
    EXPECT_EQ(4, grid->rows);
    EXPECT_EQ(std::vector<int16_t>(18, 5), row(*grid, 0));
    // The last stored tile keeps its code; the pair alternates from the cell after it.
    EXPECT_EQ(std::vector<int16_t>({1, 2, 3, 4, 5, 6, 7, 8, 214, 215, 214, 215, 214, 215, 214, 215,
                                    214, 215}),
              row(*grid, 1));
    EXPECT_EQ(std::vector<int16_t>(18, 0), row(*grid, 2));
    EXPECT_EQ(std::vector<int16_t>({215, 214, 215, 214, 215, 214, 215, 214, 215, 214, 215, 214, 215, 214,
                                    215, 214, 215, 214}),
              row(*grid, 3));
    delete grid;

    // Without a minimum the stored width and zeros stay.
    openBytes(tileFixture());
    // The test deletes whatever grid points at after the read, so it frees whichever grid the
    // reader left there.
    grid = new FB_TileGrid(1, 1);
    // A minimum of -1 keeps the stored width and leaves the zero tails as stored.
    ASSERT_TRUE(FB_BinaryFile::readTileGrid(grid, -1));
    EXPECT_EQ(12, grid->columns);
    EXPECT_EQ(std::vector<int16_t>({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), row(*grid, 0));
    EXPECT_EQ(std::vector<int16_t>({1, 2, 3, 4, 5, 6, 7, 8, 214, 215, 0, 0}), row(*grid, 1));
    delete grid;
}

// Widening must be stable. After the first load the grid is 18 wide with its tail filled, so
// saving it and loading again with minimum 18 must give the same cells on every cycle.
TEST_F(BinaryFileTest, WidenedBackRowsSurviveAnyNumberOfLoadsAndSaves)
{
    // Rows ending in either tile of the pair, in another tile, at the row's end and nowhere.
    FB_TileGrid stored(12, 5);
    // Rows 0 and 1 end on each tile of the pair, row 2 ends on 82, row 3 ends on 214 in the last
    // stored column, and row 4 is all zero.
    const int16_t rows[5][12] = {
        {3, 214, 0},
        {3, 215, 0},
        {81, 81, 82, 0},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 214},
        {0},
    };
    for (int32_t r = 0; r < 5; ++r)
        for (int32_t c = 0; c < 12; ++c)
            stored.set(c, r, rows[r][c]);
    ASSERT_TRUE(FB_BinaryFile::openWrite(path().c_str()));
    FB_BinaryFile::writeTileGrid(stored);
    ASSERT_TRUE(FB_BinaryFile::closeWrite());

    std::vector<int16_t> firstLoad;
    for (int cycle = 0; cycle < 5; ++cycle) {
        ASSERT_TRUE(FB_BinaryFile::openRead(path().c_str()));
        FB_TileGrid* grid = nullptr;
        ASSERT_TRUE(FB_BinaryFile::readTileGrid(grid, 18));
        // The reader is closed before openWrite replaces the same path.
        FB_BinaryFile::closeRead();
        if (cycle == 0) {
            // Captured on the first cycle, so the comparison after this block checks each later
            // cycle against the first load.
            firstLoad = grid->cells;
            // Every stored cell is kept; only the empty tail is filled.
            for (int32_t r = 0; r < 5; ++r) {
                for (int32_t c = 0; c < 12; ++c) {
                    if (rows[r][c] != 0) {
                        EXPECT_EQ(rows[r][c], grid->get(c, r)) << c << ", " << r;
                    }
                }
            }
            // Worked numbers: at column 2, 214 is followed by 215 and 215 by 214. Row 2 repeats
            // its last tile 82 out to column 17. Row 3 ends on 214 at column 11, so column 12
            // starts with 215.
            EXPECT_EQ(214, grid->get(2, 1));
            EXPECT_EQ(215, grid->get(2, 0));
            EXPECT_EQ(82, grid->get(17, 2));
            EXPECT_EQ(215, grid->get(12, 3));
        }
        EXPECT_EQ(firstLoad, grid->cells) << "cycle " << cycle;
        ASSERT_TRUE(FB_BinaryFile::openWrite(path().c_str()));
        FB_BinaryFile::writeTileGrid(*grid);
        ASSERT_TRUE(FB_BinaryFile::closeWrite());
        delete grid;
    }
}

// Sizes: each grid has an 8-byte header of columns and rows. Then come 15 int16 cells (30 bytes)
// for the tile grid, 8 one-byte cells for the byte grid and no cells for the 7x0 grid: 62 bytes in
// all.
TEST_F(BinaryFileTest, GridsRoundTrip)
{
    FB_TileGrid tiles(5, 3);
    FB_ByteGrid bytes(4, 2);
    // Tile values run from -7000 to 7000 to check the sign of int16 cells; byte values reach 217,
    // above 127.
    for (int32_t i = 0; i < 15; ++i)
        tiles.cells[i] = static_cast<int16_t>(i * 1000 - 7000);
    for (int32_t i = 0; i < 8; ++i)
        bytes.cells[i] = static_cast<uint8_t>(i * 31);
    // A grid with columns but no rows must still round-trip its column count.
    FB_TileGrid noRows(7, 0);

    ASSERT_TRUE(FB_BinaryFile::openWrite(path().c_str()));
    FB_BinaryFile::writeTileGrid(tiles);
    FB_BinaryFile::writeByteGrid(bytes);
    FB_BinaryFile::writeTileGrid(noRows);
    ASSERT_TRUE(FB_BinaryFile::closeWrite());
    EXPECT_EQ(size_t(8 + 30 + 8 + 8 + 8), fbtest::readFile(path()).size());

    ASSERT_TRUE(FB_BinaryFile::openRead(path().c_str()));
    FB_TileGrid* t = nullptr;
    FB_ByteGrid* b = nullptr;
    FB_TileGrid* n = nullptr;
    ASSERT_TRUE(FB_BinaryFile::readTileGrid(t, -1));
    ASSERT_TRUE(FB_BinaryFile::readByteGrid(b));
    ASSERT_TRUE(FB_BinaryFile::readTileGrid(n, -1));
    EXPECT_EQ(5, t->columns);
    EXPECT_EQ(3, t->rows);
    EXPECT_EQ(tiles.cells, t->cells);
    EXPECT_EQ(4, b->columns);
    EXPECT_EQ(2, b->rows);
    EXPECT_EQ(bytes.cells, b->cells);
    EXPECT_EQ(7, n->columns);
    EXPECT_EQ(0, n->rows);
    delete t;
    delete b;
    delete n;
}

TEST_F(BinaryFileTest, BadGridSizesFailBeforeAllocating)
{
    // Each case must fail before anything is allocated or copied. 65537 is above the per-side cap,
    // and 70000 rows fail even with zero columns. 65536 by 65536 passes the sides but not the cell
    // cap. 0 columns by 65536 rows passes until the minimum of 1000 widens it. 4 by 4 needs 16
    // cells, but only 15 bytes follow.
    struct Case { const char* name; int32_t columns, rows; size_t cellBytes; int32_t minColumns; } cases[] = {
        {"negative columns", -1, 2, 64, -1},
        {"negative rows", 2, -1, 64, -1},
        {"side above the cap", 65537, 1, 0, -1},
        {"cells above the cap", 65536, 65536, 0, -1},
        {"rows above the cap without cells", 0, 70000, 0, -1},
        {"widened beyond the cap", 0, 65536, 0, 1000},
        {"more cells than bytes", 4, 4, 15, -1},
        {"cut in the header", 4, 0, 0, -1},
    };
    for (const Case& c : cases) {
        for (bool tile : {true, false}) {
            if (!tile && c.minColumns > 0)
                continue; // only tile grids are widened
            ZLog::reset();
            Bytes b;
            fbtest::putInt(b, c.columns);
            // Leaves out the row count, so the file ends inside the header.
            if (std::strcmp(c.name, "cut in the header") != 0)
                fbtest::putInt(b, c.rows);
            // Adds cell bytes of value 1 after the header; a count of 0 gives a header-only file.
            b.resize(b.size() + c.cellBytes, 1);
            openBytes(b);
            bool ok;
            if (tile) {
                // A filled 2x2 grid and its saved address show that a failed read neither swaps
                // the pointer nor changes a cell.
                FB_TileGrid* grid = new FB_TileGrid(2, 2);
                grid->fill(9);
                FB_TileGrid* before = grid;
                ok = FB_BinaryFile::readTileGrid(grid, c.minColumns);
                EXPECT_EQ(before, grid) << c.name;
                EXPECT_EQ(std::vector<int16_t>(4, 9), grid->cells) << c.name;
                delete grid;
            } else {
                FB_ByteGrid* grid = new FB_ByteGrid(2, 2);
                grid->fill(9);
                FB_ByteGrid* before = grid;
                ok = FB_BinaryFile::readByteGrid(grid);
                EXPECT_EQ(before, grid) << c.name;
                EXPECT_EQ(std::vector<uint8_t>(4, 9), grid->cells) << c.name;
                delete grid;
            }
            EXPECT_FALSE(ok) << c.name << (tile ? " (tiles)" : " (bytes)");
            // Every refusal logs exactly one line.
            EXPECT_EQ(1, errorLines()) << c.name;
        }
    }
}

TEST_F(BinaryFileTest, VectorsOverwriteAndAppend)
{
    ASSERT_TRUE(FB_BinaryFile::openWrite(path().c_str()));
    FB_BinaryFile::writeIntVector({10, 20});
    FB_BinaryFile::writeDoubleVector({1.5, 2.5, 3.5});
    FB_BinaryFile::writeStringVector({"a", "bc"});
    FB_BinaryFile::writeDoubleList({4.5, 5.5});
    ASSERT_TRUE(FB_BinaryFile::closeWrite());

    ASSERT_TRUE(FB_BinaryFile::openRead(path().c_str()));
    std::vector<int32_t> ints = {1, 2, 3};     // longer: keeps its extra element
    std::vector<double> doubles = {9};         // shorter: grows
    std::vector<std::string> strings;
    // The list is read for its own length, with no count before it. Its two elements take 4.5 and
    // 5.5, and a list longer than the file fails, as the end of the next test shows.
    std::list<double> list = {0, 0};
    EXPECT_TRUE(FB_BinaryFile::readIntVector(ints));
    EXPECT_TRUE(FB_BinaryFile::readDoubleVector(doubles));
    EXPECT_TRUE(FB_BinaryFile::readStringVector(strings));
    EXPECT_TRUE(FB_BinaryFile::readDoubleList(list));
    EXPECT_EQ(std::vector<int32_t>({10, 20, 3}), ints);
    EXPECT_EQ(std::vector<double>({1.5, 2.5, 3.5}), doubles);
    EXPECT_EQ(std::vector<std::string>({"a", "bc"}), strings);
    EXPECT_EQ(std::list<double>({4.5, 5.5}), list);
}

// A negative count, a count of 3 with one element's bytes and the largest int32 are each refused.
// The same bytes go to every reader, and each destination keeps its single 5.
TEST_F(BinaryFileTest, BadCountsKeepTheDestination)
{
    struct Case { const char* name; int32_t count; int32_t elementsStored; } cases[] = {
        {"negative count", -1, 0},
        {"more than the file holds", 3, 1},
        {"huge count", 0x7fffffff, 1},
    };
    for (const Case& c : cases) {
        Bytes b;
        fbtest::putInt(b, c.count);
        for (int32_t i = 0; i < c.elementsStored; ++i)
            fbtest::putDouble(b, 1.0);
        std::vector<int32_t> ints = {5};
        std::vector<double> doubles = {5};
        std::vector<std::string> strings = {"5"};
        double doubleArray[4] = {5, 5, 5, 5};
        // Each reader gets a fresh open, since a read moves on through the file.
        openBytes(b);
        EXPECT_FALSE(FB_BinaryFile::readIntVector(ints)) << c.name;
        openBytes(b);
        EXPECT_FALSE(FB_BinaryFile::readDoubleVector(doubles)) << c.name;
        openBytes(b);
        EXPECT_FALSE(FB_BinaryFile::readStringVector(strings)) << c.name;
        openBytes(b);
        EXPECT_FALSE(FB_BinaryFile::readDoubleArray(doubleArray, 4)) << c.name;
        EXPECT_EQ(std::vector<int32_t>({5}), ints);
        EXPECT_EQ(std::vector<double>({5}), doubles);
        EXPECT_EQ(std::vector<std::string>({"5"}), strings);
        EXPECT_EQ(5.0, doubleArray[0]);
    }

    // Arrays take their capacity: a stored count above it fails and copies nothing.
    Bytes b;
    // Count 3, then three ints: 16 bytes.
    fbtest::putInt(b, 3);
    for (int32_t v : {1, 2, 3})
        fbtest::putInt(b, v);
    int32_t small[2] = {7, 7};
    openBytes(b);
    // readIntArray takes the array's capacity, and the stored 3 exceeds 2.
    EXPECT_FALSE(FB_BinaryFile::readIntArray(small, 2));
    EXPECT_EQ(7, small[0]);
    EXPECT_EQ(7, small[1]);
    int32_t fits[3] = {0, 0, 0};
    openBytes(b);
    EXPECT_TRUE(FB_BinaryFile::readIntArray(fits, 3));
    EXPECT_EQ(3, fits[2]);

    // A list longer than the file is left whole.
    Bytes two;
    fbtest::putDouble(two, 1.0);
    fbtest::putDouble(two, 2.0);
    std::list<double> three = {7, 7, 7};
    openBytes(two);
    EXPECT_FALSE(FB_BinaryFile::readDoubleList(three));
    EXPECT_EQ(std::list<double>({7, 7, 7}), three);
}

// openWrite leaves the target untouched until closeWrite, which puts the new contents in place
// whole. Afterwards only "data" is in the folder, so nothing temporary remains.
TEST_F(BinaryFileTest, WritingReplacesTheFileWhole)
{
    ASSERT_TRUE(fbtest::writeFile(path(), Bytes(100, 0xEE)));
    ASSERT_TRUE(FB_BinaryFile::openWrite(path().c_str()));
    // Until closeWrite the old file is untouched.
    EXPECT_EQ(Bytes(100, 0xEE), fbtest::readFile(path()));
    FB_BinaryFile::writeInt(1);
    ASSERT_TRUE(FB_BinaryFile::closeWrite());
    EXPECT_EQ(Bytes({1, 0, 0, 0}), fbtest::readFile(path()));
    EXPECT_TRUE(otherFiles("data").empty());

    // A second openWrite abandons the unfinished first one.
    ASSERT_TRUE(FB_BinaryFile::openWrite(path("one").c_str()));
    FB_BinaryFile::writeInt(1);
    // Opening "two" abandons "one": no file of that name, temporary or final, appears.
    ASSERT_TRUE(FB_BinaryFile::openWrite(path("two").c_str()));
    FB_BinaryFile::writeInt(2);
    ASSERT_TRUE(FB_BinaryFile::closeWrite());
    EXPECT_EQ(std::vector<std::string>({"two"}), otherFiles("data"));
}

TEST_F(BinaryFileTest, FolderThatCannotHoldTheFileFails)
{
    ASSERT_TRUE(fbtest::writeFile(path("plain"), {1}));
    // Covers a missing parent folder, a parent that is a file, and an empty path.
    const std::string cases[] = {
        path("missing") + "/file",
        path("plain") + "/file", // the parent is a file
        "",
    };
    for (const std::string& p : cases) {
        ZLog::reset();
        EXPECT_FALSE(FB_BinaryFile::openWrite(p.c_str())) << p;
        FB_BinaryFile::writeInt(5); // harmless without a file
        EXPECT_FALSE(FB_BinaryFile::closeWrite()) << p;
        // One line per case: the failed openWrite logs it, and the writeInt and closeWrite after
        // it add none.
        EXPECT_EQ(1, errorLines()) << p;
    }
    // The file standing where a folder was needed is left as it was.
    EXPECT_EQ(Bytes({1}), fbtest::readFile(path("plain")));
}

// A failed write (here: the file size limit, which binds root too) keeps the old file.
TEST_F(BinaryFileTest, WriteFailureKeepsTheOldFile)
{
    const Bytes old(64, 0x42);
    ASSERT_TRUE(fbtest::writeFile(path(), old));

    // saved holds the current limits so they can be put back.
    struct rlimit saved;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of ending the
    // process.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit low = saved;
    // Only the soft limit drops, to 16 bytes, so raising it back to its old value needs no
    // privilege.
    low.rlim_cur = 16;

    // Opened before the limit drops, so the open itself is unaffected.
    ASSERT_TRUE(FB_BinaryFile::openWrite(path().c_str()));
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &low));
    // 32 ints are 128 bytes, well past the 16-byte limit.
    for (int i = 0; i < 32; ++i)
        FB_BinaryFile::writeInt(i);
    bool closed = FB_BinaryFile::closeWrite();
    // Limit and handler are restored before the checks below, so a failing check cannot leave them
    // in force for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(closed);
    // The 64-byte file stays, the partial temporary is removed, and exactly one error line is
    // logged.
    EXPECT_EQ(old, fbtest::readFile(path()));
    EXPECT_TRUE(otherFiles("data").empty());
    EXPECT_EQ(1, errorLines());
}

TEST_F(BinaryFileTest, OnlyRegularFilesOpenForReading)
{
    // A missing name, the test folder itself and a null path are each refused.
    EXPECT_FALSE(FB_BinaryFile::openRead(path("missing").c_str()));
    EXPECT_FALSE(FB_BinaryFile::openRead(m_folder.path().c_str()));
    EXPECT_FALSE(FB_BinaryFile::openRead(nullptr));
    int32_t v = 3;
    // With nothing open, readCount fails and keeps v.
    EXPECT_FALSE(FB_BinaryFile::readCount(v)); // nothing open
    EXPECT_EQ(3, v);
}

} // namespace

// A named pipe or a folder is not a file to read: refused at once, never waited on.
TEST_F(BinaryFileTest, OnlyRegularFilesAreOpenedForReading)
{
    ASSERT_EQ(0, mkfifo(path("pipe").c_str(), 0600));
    ASSERT_EQ(0, mkdir(path("folder").c_str(), 0700));
    // Opening a FIFO for reading can block until a writer appears. If that happens, the alarm's
    // SIGALRM ends the process after 20 seconds instead of letting the run hang; alarm(0) cancels
    // it once all three opens are refused.
    alarm(20);
    for (const char* name : {"pipe", "folder", "missing"})
        EXPECT_FALSE(FB_BinaryFile::openRead(path(name).c_str())) << name;
    alarm(0);
    int32_t value = 5;
    // After the refused opens nothing is open, so the read fails.
    EXPECT_FALSE(FB_BinaryFile::readInt(value));
}
