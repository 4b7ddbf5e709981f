// A built-in level's source: the text a designer edits, read into what the baker needs to build
// the level. The format (see tools/bake/levels/README.md): "key: value" header lines, a "map:"
// block of one character per 64-pixel cell ended by "end", then optional "at" lines that place
// an entity by letter at a cell with its variables. Errors name the file and line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BakeLevelPlacement {
    int32_t type;
    int32_t column, row;
    int32_t vars[4];
};

struct BakeLevelSource {
    std::string title;
    int32_t theme = -1;
    int32_t mode = -1;
    int32_t waterRow = -1;
    int32_t medalScores[3] = {0, 0, 0};
    double timeLimit = 0;
    double raceTimes[3] = {0, 0, 0};
    int32_t columns = 0, rows = 0;
    std::vector<std::string> cells;          // rows x columns terrain characters, '.' when open
    std::vector<BakeLevelPlacement> placements;
    int32_t exitColumn = -1, exitRow = -1;
};

// Size limits of a source map, in cells: at least 800 x 600 pixels, and kept small.
const int32_t BAKE_LEVEL_MIN_COLUMNS = 13;
const int32_t BAKE_LEVEL_MIN_ROWS = 10;
const int32_t BAKE_LEVEL_MAX_CELLS = 512;

// Terrain characters and their auto-tile group (0 for an open cell).
int32_t bakeTerrainGroup(char c);

// Reads a source from its text; `name` is used in messages. On failure returns false and sets
// `error` to "name:line: what". A single open cell between two terrain cells, across or down, is
// refused.
bool bakeParseLevelSource(const std::string& text, const std::string& name, BakeLevelSource& out,
                          std::string& error);
