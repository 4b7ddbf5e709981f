// FB_BinaryFile: atomic writing through a temporary file, and checked reading.
#include "FB_BinaryFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <utility>

#include "FB_ByteGrid.h"
#include "FB_TileGrid.h"
#include "ZAtomicFile.h"
#include "ZLog.h"
#include "ZMiscTools.h"

namespace {

// ---- output ----

ZAtomicFile g_out;
// Path of the open output, used only in log lines; openWrite sets it and keeps it after
// closeWrite.
std::string g_outPath;
// Once set, every later write is skipped, and closeWrite throws away the temporary file and keeps
// the old file.
bool g_outFailed = false;
int g_outErrno = 0;
std::string g_outProblem;

// Keeps only the first failure, so the cause and errno that closeWrite logs are those of the step
// that broke, not of a later write that was skipped or failed as a result.
void noteWriteFailure(const char* problem, int err)
{
    if (g_outFailed)
        return;
    g_outFailed = true;
    g_outErrno = err;
    g_outProblem = problem;
}

// Does nothing when no output is open, after a failure, or for zero bytes. A file that fails
// part-way therefore gets no more bytes and never replaces the target.
void writeRaw(const void* data, size_t size)
{
    if (!g_out.isOpen() || g_outFailed || size == 0)
        return;
    if (!g_out.write(data, size))
        noteWriteFailure("write failed", g_out.error());
}

// ---- input ----

FILE* g_in = nullptr;
// Name of the input file, used only in the one failure log line.
std::string g_inPath;
// File size from fstat at openRead. Every count, length and grid check measures against this minus
// the read position.
int64_t g_inSize = 0;
int64_t g_inPos = 0;
// Set by the first failure of the current input; openRead clears it for the next file.
bool g_inLogged = false;

int64_t inputBytesLeft() { return g_in ? g_inSize - g_inPos : 0; }

// One line per file: a damaged file fails many reads after the first.
void readFailure(const char* what)
{
    if (g_inLogged)
        return;
    g_inLogged = true;
    ZLog::write("System: bad data in %s (%s), ERROR", g_inPath.c_str(), what);
}

// Refuses a read longer than the bytes left before calling fread, so a short file fails cleanly
// with "unexpected end of file". The position advances by the bytes actually read, even on a short
// read.
bool readRaw(void* data, size_t size)
{
    if (!g_in)
        return false;
    if (size == 0)
        return true;
    if (static_cast<int64_t>(size) > inputBytesLeft()) {
        readFailure("unexpected end of file");
        return false;
    }
    size_t got = std::fread(data, 1, size, g_in);
    g_inPos += static_cast<int64_t>(got);
    if (got != size) {
        readFailure("read error");
        return false;
    }
    return true;
}

// Reads the four bytes into an unsigned value and converts them from little-endian order. On
// failure the value is left unchanged.
bool readRaw32(int32_t& value)
{
    uint32_t raw;
    if (!readRaw(&raw, sizeof raw))
        return false;
    value = static_cast<int32_t>(ZMiscTools::littleEndian32(raw));
    return true;
}

bool readRawDouble(double& value)
{
    double raw;
    if (!readRaw(&raw, sizeof raw))
        return false;
    value = ZMiscTools::littleEndianDouble(raw);
    return true;
}

// A stored element count: not negative, and its smallest possible encoding must fit in
// what is left of the file.
bool readElementCount(int32_t& count, int64_t minBytesEach)
{
    // Example: a count of 1000 strings at 5 bytes each needs 5000 bytes, so with 100 bytes left it
    // fails before any vector is allocated.
    int32_t n;
    if (!readRaw32(n))
        return false;
    if (n < 0 || n > FB_BinaryFile::MAX_ELEMENTS ||
        static_cast<int64_t>(n) * minBytesEach > inputBytesLeft()) {
        readFailure("element count out of range");
        return false;
    }
    count = n;
    return true;
}

// The stored length counts the final NUL. For example, "hello" is stored as length 6 followed by
// six bytes. Because assign stops at the first NUL, any bytes after an inner NUL are dropped.
bool readStringRaw(std::string& text)
{
    int32_t length;
    if (!readRaw32(length))
        return false;
    if (length < 1 || length > FB_BinaryFile::STRING_BUFFER_SIZE) {
        readFailure("string length out of range");
        return false;
    }
    // The length check above keeps the read within this fixed stack buffer.
    char buffer[FB_BinaryFile::STRING_BUFFER_SIZE];
    if (!readRaw(buffer, static_cast<size_t>(length)))
        return false;
    if (buffer[length - 1] != '\0') {
        readFailure("string without its final NUL");
        return false;
    }
    text.assign(buffer);
    return true;
}

// Columns and rows of a stored grid, checked before anything is allocated: no negative
// side, no side above the cap, widened cells within the cap, and the stored cells no
// more than the bytes left.
bool readGridHeader(int32_t& columns, int32_t& rows, int32_t minColumns, int64_t cellBytes,
                    int32_t& width)
{
    // Example: a tile grid with 10 stored columns, 20 rows and minColumns 40 gets width 40. The
    // cap applies to 40 × 20 cells, but only 10 × 20 × 2 bytes must remain in the file.
    int32_t c, r;
    if (!readRaw32(c) || !readRaw32(r))
        return false;
    if (c < 0 || r < 0 || c > FB_BinaryFile::MAX_GRID_SIDE || r > FB_BinaryFile::MAX_GRID_SIDE) {
        readFailure("grid size out of range");
        return false;
    }
    int32_t w = c > minColumns ? c : minColumns;
    if (w > FB_BinaryFile::MAX_GRID_SIDE ||
        static_cast<int64_t>(w) * r > FB_BinaryFile::MAX_GRID_CELLS) {
        readFailure("grid too large");
        return false;
    }
    if (static_cast<int64_t>(c) * r * cellBytes > inputBytesLeft()) {
        readFailure("grid larger than the file");
        return false;
    }
    columns = c;
    rows = r;
    width = w;
    return true;
}

// Swaps 214 and 215 and leaves every other code as it is; extendRows uses it to alternate the
// tiles.
int16_t swapEdgeTile(int16_t code)
{
    if (code == 214)
        return 215;
    if (code == 215)
        return 214;
    return code;
}

// Continues each row after its last tile to the row's end: the last tile keeps its code and
// the cells after it alternate between its partner and itself (214 and 215 are each other's
// partner, other codes their own). A row saved after this reads back unchanged, so loading
// and saving a level any number of times leaves it as it is.
void extendRows(FB_TileGrid& grid)
{
    // Example with 4 columns: the row 3,214,0,0 has its last tile at index 1, and becomes
    // 3,214,215,214. A row of all zeros is skipped.
    for (int32_t row = 0; row < grid.rows; ++row) {
        int32_t k = grid.columns - 1;
        while (k >= 0 && grid.get(k, row) == 0)
            --k;
        if (k < 0)
            continue;
        int16_t g = grid.get(k, row);
        for (int32_t l = k + 1; l < grid.columns; ++l) {
            g = swapEdgeTile(g);
            grid.set(l, row, g);
        }
    }
}

} // namespace

namespace FB_BinaryFile {

int64_t bytesLeft() { return inputBytesLeft(); }

bool openWrite(const char* path, LinkRule links)
{
    // A file left open by an earlier openWrite without a closeWrite is dropped, so its target
    // keeps its old content.
    if (g_out.isOpen()) {
        ZLog::write("System: unfinished file %s abandoned, WARNING", g_outPath.c_str());
        g_out.abandon();
    }
    // Clears the failure state of the previous file, so its failure cannot spoil this one.
    g_outFailed = false;
    g_outErrno = 0;
    g_outProblem.clear();
    g_outPath = path ? path : "";
    if (g_outPath.empty()) {
        // Marking the failure keeps the writers idle. closeWrite then answers false, because
        // nothing was opened.
        noteWriteFailure("no file name", 0);
        ZLog::write("System: cannot write a file without a name, ERROR");
        return false;
    }
    const ZAtomicFile::Links atomicLinks =
        links == REPLACE_LINK ? ZAtomicFile::REPLACE_LINKS : ZAtomicFile::FOLLOW_LINKS;
    if (g_out.open(g_outPath.c_str(), ZAtomicFile::OWNER_ONLY, atomicLinks) != ZAtomicFile::OK) {
        noteWriteFailure("cannot create", g_out.error());
        ZLog::write("System: cannot write %s (%s), ERROR", g_outPath.c_str(), std::strerror(g_out.error()));
        return false;
    }
    return true;
}

// The step of a failed commit, as the log line names it.
const char* commitProblem(ZAtomicFile::Result result)
{
    // Any other result, including a plain write error, is reported as "write failed".
    switch (result) {
    case ZAtomicFile::SYNC_FAILED:
        return "sync failed";
    case ZAtomicFile::CLOSE_FAILED:
        return "close failed";
    case ZAtomicFile::CANNOT_REPLACE:
        return "cannot replace";
    default:
        return "write failed";
    }
}

bool closeWrite()
{
    if (!g_out.isOpen()) {
        // openWrite has logged its failure already.
        return false;
    }
    // Commits only when every write succeeded. A failed commit is recorded like any other failure
    // and takes the same abandon path below.
    if (!g_outFailed) {
        // The folder is synced too, so the replacement itself survives a crash.
        ZAtomicFile::Result result = g_out.commit(true);
        if (result != ZAtomicFile::OK)
            noteWriteFailure(commitProblem(result), g_out.error());
    }
    if (g_outFailed) {
        if (g_outErrno)
            ZLog::write("System: cannot write %s: %s (%s), old file kept, ERROR", g_outPath.c_str(),
                        g_outProblem.c_str(), std::strerror(g_outErrno));
        else
            ZLog::write("System: cannot write %s: %s, old file kept, ERROR", g_outPath.c_str(),
                        g_outProblem.c_str());
        // Discarding the temporary file leaves the target as it was before openWrite.
        g_out.abandon();
        return false;
    }
    return true;
}

bool openRead(const char* path)
{
    // Closes any previous input first, so only one input is ever open.
    closeRead();
    if (!path)
        return false;
    FILE* f = ZMiscTools::openForReading(path);
    if (!f)
        return false;
    struct stat st;
    if (fstat(fileno(f), &st) != 0) {
        // Keeps the fstat error across fclose, so the caller can still report it through errno.
        int err = errno;
        std::fclose(f);
        errno = err;
        return false;
    }
    g_in = f;
    g_inPath = path;
    // From here on, every check depends on this size.
    g_inSize = static_cast<int64_t>(st.st_size);
    g_inPos = 0;
    g_inLogged = false;
    return true;
}

void closeRead()
{
    if (g_in)
        std::fclose(g_in);
    g_in = nullptr;
    g_inPath.clear();
    g_inSize = 0;
    g_inPos = 0;
}

// ---- writers ----

void writeInt(int32_t value)
{
    // Stores the value's bit pattern in little-endian order; negative values go through the
    // unsigned cast and round-trip through readInt.
    uint32_t raw = ZMiscTools::littleEndian32(static_cast<uint32_t>(value));
    writeRaw(&raw, sizeof raw);
}

// Written exactly like writeInt; readCount reads it back without the zero on failure.
void writeCount(int32_t value) { writeInt(value); }

void writeInt16(int16_t value)
{
    uint16_t raw = ZMiscTools::littleEndian16(static_cast<uint16_t>(value));
    writeRaw(&raw, sizeof raw);
}

void writeByte(uint8_t value) { writeRaw(&value, 1); }

// Stored as a four-byte 0 or 1; readBool counts only a stored 1 as true.
void writeBool(bool value) { writeInt(value ? 1 : 0); }

void writeDouble(double value)
{
    double raw = ZMiscTools::littleEndianDouble(value);
    writeRaw(&raw, sizeof raw);
}

void writeString(const std::string& text)
{
    // Uses strlen, so the text only up to its first inner NUL is stored, plus one NUL. For
    // example, "abc" writes the length 4 and then four bytes.
    size_t length = std::strlen(text.c_str()) + 1;
    if (length > static_cast<size_t>(STRING_BUFFER_SIZE)) {
        // Marks the whole file as failed rather than writing a string that readString would
        // refuse.
        noteWriteFailure("string too long", 0);
        return;
    }
    writeInt(static_cast<int32_t>(length));
    writeRaw(text.c_str(), length);
}

void writeStringVector(const std::vector<std::string>& values)
{
    // The count is written first. A string that is too long later in the vector still fails the
    // whole file.
    writeInt(static_cast<int32_t>(values.size()));
    for (const std::string& s : values)
        writeString(s);
}

void writeIntVector(const std::vector<int32_t>& values)
{
    writeIntArray(values.data(), static_cast<int32_t>(values.size()));
}

void writeDoubleVector(const std::vector<double>& values)
{
    writeDoubleArray(values.data(), static_cast<int32_t>(values.size()));
}

void writeIntArray(const int32_t* values, int32_t count)
{
    // A negative count, or a null pointer with a positive count, writes nothing and fails the
    // file.
    if (count < 0 || (count > 0 && !values)) {
        noteWriteFailure("bad array", 0);
        return;
    }
    writeInt(count);
    for (int32_t i = 0; i < count; ++i)
        writeInt(values[i]);
}

void writeDoubleArray(const double* values, int32_t count)
{
    if (count < 0 || (count > 0 && !values)) {
        noteWriteFailure("bad array", 0);
        return;
    }
    writeInt(count);
    for (int32_t i = 0; i < count; ++i)
        writeDouble(values[i]);
}

void writeDoubleList(const std::list<double>& values)
{
    // No count is written: the reader must already have a list of the same length.
    for (double d : values)
        writeDouble(d);
}

void writeTileGrid(const FB_TileGrid& grid)
{
    writeInt(grid.columns);
    writeInt(grid.rows);
    // Cells are written in their storage order, each as two little-endian bytes; readTileGrid
    // reads them back in the same order.
    for (int16_t cell : grid.cells)
        writeInt16(cell);
}

void writeByteGrid(const FB_ByteGrid& grid)
{
    writeInt(grid.columns);
    writeInt(grid.rows);
    // One byte per cell, written as a single block after the two sides.
    writeRaw(grid.cells.data(), grid.cells.size());
}

// ---- readers ----

bool readInt(int32_t& value)
{
    if (readRaw32(value))
        return true;
    // The zero at the end of the file lets older, shorter files fall back to zero for missing
    // fields.
    value = 0;
    return false;
}

// Unlike readInt, a failed read leaves the value unchanged.
bool readCount(int32_t& value) { return readRaw32(value); }

bool readInt16(int16_t& value)
{
    uint16_t raw;
    if (!readRaw(&raw, sizeof raw))
        return false;
    value = static_cast<int16_t>(ZMiscTools::littleEndian16(raw));
    return true;
}

bool readByte(uint8_t& value) { return readRaw(&value, 1); }

bool readBool(bool& value)
{
    int32_t raw;
    if (readRaw32(raw)) {
        // Any stored value other than 1, such as 2 or -1, reads as false but still counts as a
        // successful read.
        value = raw == 1;
        return true;
    }
    value = false;
    return false;
}

bool readDouble(double& value) { return readRawDouble(value); }

bool readString(std::string& text) { return readStringRaw(text); }

bool readStringVector(std::vector<std::string>& values)
{
    int32_t n;
    // The shortest stored string is its length and one NUL.
    if (!readElementCount(n, 5))
        return false;
    // The strings are read into a separate vector, so a failure part-way leaves the caller's
    // vector untouched.
    std::vector<std::string> read(static_cast<size_t>(n));
    for (std::string& s : read) {
        if (!readStringRaw(s))
            return false;
    }
    for (size_t i = 0; i < read.size(); ++i) {
        // Element i replaces the caller's element i, or is appended after the end. Extra caller
        // elements beyond the count are kept.
        if (i < values.size())
            values[i].swap(read[i]);
        else
            values.push_back(std::move(read[i]));
    }
    return true;
}

namespace {

// A counted list of plain values: every element is read before any is stored, so a failed read
// leaves the caller's values; the read elements overwrite the front of the vector and extend it.
template <class T>
bool readPlainVector(std::vector<T>& values, bool (*readOne)(T&))
{
    int32_t n;
    // The smallest size of each element is its own size: 4 bytes for int32_t and 8 for double.
    if (!readElementCount(n, static_cast<int32_t>(sizeof(T))))
        return false;
    std::vector<T> read(static_cast<size_t>(n));
    for (T& v : read) {
        if (!readOne(v))
            return false;
    }
    for (size_t i = 0; i < read.size(); ++i) {
        if (i < values.size())
            values[i] = read[i];
        else
            values.push_back(read[i]);
    }
    return true;
}

} // namespace

bool readIntVector(std::vector<int32_t>& values)
{
    return readPlainVector(values, readRaw32);
}

bool readDoubleVector(std::vector<double>& values)
{
    return readPlainVector(values, readRawDouble);
}

// A null array is accepted only for a stored count of 0.
bool readIntArray(int32_t* values, int32_t capacity)
{
    int32_t n;
    if (!readElementCount(n, 4))
        return false;
    if (n > capacity || (n > 0 && !values)) {
        readFailure("array larger than its destination");
        return false;
    }
    std::vector<int32_t> read(static_cast<size_t>(n));
    for (int32_t& v : read) {
        if (!readRaw32(v))
            return false;
    }
    // Copies only after every element has been read, so a failure leaves the array as it was.
    std::copy(read.begin(), read.end(), values);
    return true;
}

bool readDoubleArray(double* values, int32_t capacity)
{
    int32_t n;
    if (!readElementCount(n, 8))
        return false;
    if (n > capacity || (n > 0 && !values)) {
        readFailure("array larger than its destination");
        return false;
    }
    std::vector<double> read(static_cast<size_t>(n));
    for (double& v : read) {
        if (!readRawDouble(v))
            return false;
    }
    std::copy(read.begin(), read.end(), values);
    return true;
}

bool readDoubleList(std::list<double>& values)
{
    // Reads exactly as many doubles as the list already holds, matching writeDoubleList, which
    // stores no count.
    std::vector<double> read(values.size());
    for (double& v : read) {
        if (!readRawDouble(v))
            return false;
    }
    std::copy(read.begin(), read.end(), values.begin());
    return true;
}

bool readTileGrid(FB_TileGrid*& grid, int32_t minColumns)
{
    int32_t columns, rows, width;
    if (!readGridHeader(columns, rows, minColumns, 2, width))
        return false;
    // Holds exactly the stored cells, which the header check has already bounded by the bytes
    // left.
    std::vector<uint16_t> raw(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    if (!readRaw(raw.data(), raw.size() * sizeof(uint16_t)))
        return false;
    FB_TileGrid* result = new FB_TileGrid(width, rows);
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            // Indexes by the stored column count, because the result may be wider. Columns beyond
            // the stored ones keep what the grid's constructor gave them.
            uint16_t v = raw[static_cast<size_t>(row) * columns + column];
            result->set(column, row, static_cast<int16_t>(ZMiscTools::littleEndian16(v)));
        }
    }
    // With minColumns 0 the width equals the stored columns, and the rows are left unextended.
    if (minColumns > 0)
        extendRows(*result);
    // The old grid is deleted only after the whole read has succeeded, so a failed read leaves the
    // caller's grid in place.
    delete grid;
    grid = result;
    return true;
}

bool readByteGrid(FB_ByteGrid*& grid)
{
    int32_t columns, rows, width;
    // Passing 0 as minColumns makes the width equal the stored columns, so the width is not used
    // here.
    if (!readGridHeader(columns, rows, 0, 1, width))
        return false;
    FB_ByteGrid* result = new FB_ByteGrid(columns, rows);
    // Reads straight into the new grid's cells; on failure that grid is deleted and the caller's
    // grid is kept.
    if (!readRaw(result->cells.data(), result->cells.size())) {
        delete result;
        return false;
    }
    delete grid;
    grid = result;
    return true;
}

} // namespace FB_BinaryFile
