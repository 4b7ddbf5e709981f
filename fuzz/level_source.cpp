// Fuzz target: the built-in level source reader. Whatever the text holds, reading stays in
// bounds; an accepted source has a map of its stated size with every placement on an open cell
// inside it, and a refused one names the file and a line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "BakeLevelSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    BakeLevelSource s;
    std::string error;
    if (!bakeParseLevelSource(text, "fuzz.txt", s, error)) {
        if (error.compare(0, 9, "fuzz.txt:") != 0)
            std::abort();
        return 0;
    }
    if (s.rows != static_cast<int32_t>(s.cells.size()) || s.rows < BAKE_LEVEL_MIN_ROWS ||
        s.columns < BAKE_LEVEL_MIN_COLUMNS || s.rows > BAKE_LEVEL_MAX_CELLS || s.columns > BAKE_LEVEL_MAX_CELLS)
        std::abort();
    for (const std::string& row : s.cells)
        if (static_cast<int32_t>(row.size()) != s.columns)
            std::abort();
    int players = 0;
    for (const BakeLevelPlacement& p : s.placements) {
        if (p.column < 0 || p.row < 0 || p.column >= s.columns - 1 || p.row >= s.rows - 1 ||
            s.cells[p.row][p.column] != '.')
            std::abort();
        players += p.type == 0;
    }
    if (players != 1 || s.theme < 0 || s.theme > 4 || s.mode < 0 || s.mode > 2 || s.waterRow >= s.rows - 1)
        std::abort();
    return 0;
}
