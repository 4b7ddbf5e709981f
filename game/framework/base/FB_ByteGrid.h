// FB_ByteGrid: a grid of one byte per cell (the world's collision and substance maps),
// laid out like FB_TileGrid: cell (column, row) at column + row * columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FB_ByteGrid {
public:
    // Every cell 0. Sizes are the caller's to check (the reader caps them).
    FB_ByteGrid(int32_t columns, int32_t rows);

    void fill(uint8_t value);
    uint8_t get(int32_t column, int32_t row) const { return cells[index(column, row)]; }
    void set(int32_t column, int32_t row, uint8_t value) { cells[index(column, row)] = value; }

    int32_t columns;
    int32_t rows;
    std::vector<uint8_t> cells;

private:
    size_t index(int32_t column, int32_t row) const
    {
        return static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(columns);
    }
};
