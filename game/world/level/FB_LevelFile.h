// FB_LevelFile: the reader and writer of level files (".lvl").
//
// Layout (little-endian, no magic number, no checksum; the order alone gives the meaning):
//   int32 version                          1 when written; gates the last three parts
//   int32 theme                            tile set 0-4
//   8 x layer: tile grid, double above line, double below line
//                                          lines: world y, any negative for none; each
//                                          layer keeps its own as stored
//                                          tile grid: int32 columns C, int32 rows R, then
//                                          R x C int16 codes 0-300, row by row
//   collision grid, substance grid         byte grids: int32 C, int32 R, R x C bytes
//                                          (shapes 0-13; substances 0 water, 1 air, 2 transition)
//   double width, height, clip level       width and height 800 x 600 .. 65536 each, clip
//                                          level 0 .. 65536; fractions kept as stored
//   int32 bound left, right, top, bottom   left <= right, top <= bottom; brought inside
//                                          0 .. width and 0 .. height on reading
//   int32 N, then N placements of 14 int32 (type, x, y, velX, velY, rotation, vars 1-8)
//   double exit x, exit y
//   version > 0 only:
//   double bronze, silver, gold race times
//   int32 bronze, silver, gold stunt scores, double time limit
//   int32 mode                             0 action, 1 stunt, 2 race
// A version 0 file ends after the exit point; its level gets the default times, scores,
// time limit and the action mode.
//
// Reading is all or nothing: the whole file is read and checked into new objects, and the
// world, the placements, the goals and the theme change only when every part was good. A
// missing, short or damaged file changes nothing and answers false with one log line.
#pragma once

#include <cstdint>

namespace FB_LevelFile {

// The version the last read or write used; 1 before any file.
int32_t getFileVersion();
// Reads and commits the whole level; false (nothing changed) for a missing or bad file.
bool read(const char* path);
// Writes the loaded level atomically, after dropping the placements outside the level;
// false when the file could not be written (the old file stays). A symbolic link at path is
// replaced by the level, never written through.
bool write(const char* path);
// Reads and checks only, committing nothing (fuzzing and tests).
bool check(const char* path);

} // namespace FB_LevelFile
