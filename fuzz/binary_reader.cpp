// Fuzz target: the binary file readers. The file drives itself: each step reads one byte
// that picks the next reader (strings, counts, vectors, arrays, lists, both grids with
// several minimum widths), so any sequence of fields is reachable. Every grid that comes
// back must hold exactly its columns x rows cells.
#include <cstdint>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "FB_BinaryFile.h"
#include "FB_ByteGrid.h"
#include "FB_TileGrid.h"
#include "ZLog.h"
#include "fuzz_temp_file.h"

namespace {

// Aborting makes libFuzzer record the input as a crash.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Null means no grid has been made yet. The product is taken in size_t so that large column and
// row counts cannot overflow an int.
template <class Grid>
void checkGrid(const Grid* grid)
{
    if (!grid)
        return;
    check(grid->columns >= 0 && grid->rows >= 0);
    check(grid->cells.size() == static_cast<size_t>(grid->columns) * static_cast<size_t>(grid->rows));
}

// Picked by (op / 14) % 5. Op 12 gives index 0 (-1), and op 26 gives 26 % 14 = 12 and 26 / 14 = 1,
// so minimum 0. Negative and zero minimums are reached as well.
const int32_t MIN_COLUMNS[] = {-1, 0, 1, 18, 300};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzztemp::makeFolder() + "/binary";
    if (!fuzztemp::writeFile(path, data, size) || !FB_BinaryFile::openRead(path.c_str()))
        return 0;
    ZLog::reset();

    FB_TileGrid* tiles = nullptr;
    FB_ByteGrid* bytes = nullptr;
    std::vector<std::string> strings = {"a", "b"};
    std::vector<int32_t> ints = {1};
    std::vector<double> doubles;
    // It holds three elements because the final check requires readDoubleList to leave the count
    // at three.
    std::list<double> list = {0, 0, 0};
    int32_t intArray[8];
    double doubleArray[8];

    uint8_t op;
    // Each step uses one byte; the loop ends when no byte is left to read.
    while (FB_BinaryFile::readByte(op)) {
        int32_t i;
        int16_t s;
        bool b;
        double d;
        std::string text;
        switch (op % 14) {
        case 0: FB_BinaryFile::readInt(i); break;
        case 1: FB_BinaryFile::readCount(i); break;
        case 2: FB_BinaryFile::readInt16(s); break;
        case 3: FB_BinaryFile::readBool(b); break;
        case 4: FB_BinaryFile::readDouble(d); break;
        case 5:
            if (FB_BinaryFile::readString(text))
                check(text.size() < static_cast<size_t>(FB_BinaryFile::STRING_BUFFER_SIZE));
            break;
        case 6: FB_BinaryFile::readStringVector(strings); break;
        case 7: FB_BinaryFile::readIntVector(ints); break;
        case 8: FB_BinaryFile::readDoubleVector(doubles); break;
        case 9: FB_BinaryFile::readIntArray(intArray, 8); break;
        case 10: FB_BinaryFile::readDoubleArray(doubleArray, 8); break;
        case 11: FB_BinaryFile::readDoubleList(list); break;
        case 12: {
            int32_t minColumns = MIN_COLUMNS[(op / 14) % 5];
            // The same tiles pointer is passed on every grid step and deleted once at the end. The
            // minimum is checked only when a grid was read with a positive minimum.
            if (FB_BinaryFile::readTileGrid(tiles, minColumns) && minColumns > 0)
                check(tiles->columns >= minColumns);
            checkGrid(tiles);
            break;
        }
        default:
            FB_BinaryFile::readByteGrid(bytes);
            checkGrid(bytes);
            break;
        }
    }
    FB_BinaryFile::closeRead();
    check(list.size() == 3);
    delete tiles;
    delete bytes;
    return 0;
}
