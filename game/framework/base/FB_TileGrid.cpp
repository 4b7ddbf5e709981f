// FB_TileGrid storage.
#include "FB_TileGrid.h"

#include <algorithm>

// Negative sizes become 0, and the cell count is multiplied as size_t rather than int32_t.
FB_TileGrid::FB_TileGrid(int32_t c, int32_t r)
    : columns(std::max(c, 0)), rows(std::max(r, 0)),
      cells(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0)
{
}

void FB_TileGrid::fill(int16_t value) { std::fill(cells.begin(), cells.end(), value); }
