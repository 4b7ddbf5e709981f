// FB_TileGrid: one map layer of 16-bit tile codes, cell (column, row) at
// column + row * columns. Its owner holds it through a pointer; the binary reader replaces
// the object behind that pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FB_TileGrid {
public:
    // Every cell 0. Sizes are the caller's to check (the reader caps them).
    FB_TileGrid(int32_t columns, int32_t rows);

    void fill(int16_t value);
    int16_t get(int32_t column, int32_t row) const { return cells[index(column, row)]; }
    void set(int32_t column, int32_t row, int16_t value) { cells[index(column, row)] = value; }

    int32_t columns;
    int32_t rows;
    std::vector<int16_t> cells;

private:
    size_t index(int32_t column, int32_t row) const
    {
        return static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(columns);
    }
};
