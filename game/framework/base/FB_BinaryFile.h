// FB_BinaryFile: the one layer through which the game writes and reads its own binary files
// (options, levels, results). Each primitive writes or reads one value in a fixed
// little-endian layout; a file is written or read whole, field after field, in one go.
//
// One output and one input file at a time (module state, main thread only).
//
// Writing replaces the file atomically: openWrite creates a temporary file beside the
// target, and closeWrite flushes, syncs and renames it over the target. Any failure on the
// way (the folder cannot be written, a write or the sync fails, the disk is full) leaves the
// old file as it was, and closeWrite reports false with one log line.
//
// Reading checks every stored length, count and size against the bytes left in the file
// and a cap before it allocates or copies. A reader that fails answers false and leaves its
// destination as it was, with these designed exceptions at the end of the file: readInt
// gives 0 and readBool false. Only the first failure of a file is logged.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class FB_TileGrid;
class FB_ByteGrid;

namespace FB_BinaryFile {

// Longest string a file may hold, including its terminating NUL.
const int32_t STRING_BUFFER_SIZE = 500;
// Largest grid the readers accept: per side and in cells.
const int32_t MAX_GRID_SIDE = 65536;
const int64_t MAX_GRID_CELLS = int64_t(1) << 24;
// Most elements a stored vector or array may hold.
const int32_t MAX_ELEMENTS = 1 << 20;

// What a target that is a symbolic link stands for: the file it points to (the default), or
// only itself, so the file stays in the target's folder and nothing the link points to changes.
enum LinkRule { FOLLOW_LINK, REPLACE_LINK };

// false (and one log line) when the temporary file cannot be made; the writers then write
// nothing and closeWrite answers false.
bool openWrite(const char* path, LinkRule links = FOLLOW_LINK);
// Moves the written file into place; false when anything since openWrite failed.
bool closeWrite();
// false when the path is not a readable regular file.
bool openRead(const char* path);
void closeRead();
// Bytes of the input file not read yet (0 when none is open); readers check stored counts
// against it before they allocate.
int64_t bytesLeft();

void writeInt(int32_t value);
void writeCount(int32_t value);
void writeInt16(int16_t value);
void writeByte(uint8_t value);
void writeBool(bool value);
void writeDouble(double value);
// Texts of STRING_BUFFER_SIZE characters or more cannot be read back: writing one fails
// the whole file.
void writeString(const std::string& text);
void writeStringVector(const std::vector<std::string>& values);
void writeIntVector(const std::vector<int32_t>& values);
void writeDoubleVector(const std::vector<double>& values);
void writeIntArray(const int32_t* values, int32_t count);
void writeDoubleArray(const double* values, int32_t count);
// The elements only, no count.
void writeDoubleList(const std::list<double>& values);
void writeTileGrid(const FB_TileGrid& grid);
void writeByteGrid(const FB_ByteGrid& grid);

// At the end of the file: 0.
bool readInt(int32_t& value);
bool readCount(int32_t& value);
bool readInt16(int16_t& value);
bool readByte(uint8_t& value);
// Only a stored 1 is true; at the end of the file: false.
bool readBool(bool& value);
bool readDouble(double& value);
// The text up to its first NUL. A stored length below 1 or above STRING_BUFFER_SIZE, or
// bytes that do not end in a NUL, fail.
bool readString(std::string& text);
// Element i overwrites the vector's element i, or is appended; extra elements stay.
bool readStringVector(std::vector<std::string>& values);
bool readIntVector(std::vector<int32_t>& values);
bool readDoubleVector(std::vector<double>& values);
// Fills the array from its start; a stored count above capacity fails.
bool readIntArray(int32_t* values, int32_t capacity);
bool readDoubleArray(double* values, int32_t capacity);
// One double into each element of the list, as many as it has.
bool readDoubleList(std::list<double>& values);
// Replaces *grid (deleting the old one) with a grid of max(stored columns, minColumns)
// columns. With minColumns > 0 every row is then continued after its last tile (which keeps
// its code) to the row's end: that tile's partner, the tile, its partner ..., where 214 and
// 215 are each other's partner and other codes their own.
bool readTileGrid(FB_TileGrid*& grid, int32_t minColumns);
bool readByteGrid(FB_ByteGrid*& grid);

} // namespace FB_BinaryFile
