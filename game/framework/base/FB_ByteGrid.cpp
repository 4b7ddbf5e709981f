// FB_ByteGrid storage.
#include "FB_ByteGrid.h"

#include <algorithm>

// Negative sizes become 0, which gives an empty cell vector; every cell starts at 0.
FB_ByteGrid::FB_ByteGrid(int32_t c, int32_t r)
    : columns(std::max(c, 0)), rows(std::max(r, 0)),
      cells(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0)
{
}

// Sets every cell to the value.
void FB_ByteGrid::fill(uint8_t value) { std::fill(cells.begin(), cells.end(), value); }
