// FB_LevelStatsFile: the layout of the results file "completedlevels", read and written side
// by side. Little-endian, through the binary file primitives:
//
//   int32 version (1 when written)
//   action list, then custom list, then (version > 0 only) stunt list and race list;
//   a list is int32 count, then count records:
//     string name (int32 length with the NUL, then the bytes and the NUL), bool completed
//     (int32, only 1 is true), double best time, int32 enemies destroyed percent, int32 gold
//     dolphins, int32 highest difficulty, int32 best score, and for version > 0 only int32
//     best trick, int32 game mode, int32 medal.
//
// The reader is all or nothing: it fills the lists it was given only when the whole file read
// cleanly (every count within the bytes left, every name within the string buffer and ending
// in its NUL, every time a finite number).
#pragma once

#include <cstdint>
#include <vector>

#include "FB_LevelRecord.h"

// The four lists in the store's category order.
enum {
    FB_RESULTS_ACTION = 0,
    FB_RESULTS_STUNT = 1,
    FB_RESULTS_RACE = 2,
    FB_RESULTS_CUSTOM = 3,
    FB_RESULTS_LIST_COUNT = 4
};

struct FB_LevelLists {
    std::vector<FB_LevelRecord> lists[FB_RESULTS_LIST_COUNT];
};

namespace FB_LevelStatsFile {

// The newest layout, the one written.
const int32_t FILE_VERSION = 1;

// Reads path into lists and version. A version 0 file holds no stunt and race lists: those
// two keep what lists held. A version below 0 or above FILE_VERSION is damage. On failure
// (false; a damaged file gets one log line naming what is wrong, and the caller says what it
// does about it) lists and version are unchanged.
bool read(const char* path, FB_LevelLists& lists, int32_t& version);
// Writes version 1 with all four lists; false (and the old file kept) when it cannot.
bool write(const char* path, const FB_LevelLists& lists);
// Sorts every list by name and folds records of the same name into one, as merging would.
void normalise(FB_LevelLists& lists);

} // namespace FB_LevelStatsFile
