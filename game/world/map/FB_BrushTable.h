// FB_BrushTable: the editor's 95 tile brushes in their fixed order. Every tile code 0-300
// belongs to exactly one brush, so auto-tiling can ask which brush (and group) a painted code
// came from. Five auto-tile groups hold a fill (shape 1) and twelve edge pieces each.
#pragma once

#include <cstdint>
#include <vector>

class FB_TileBrush;

namespace FB_BrushTable {

const int32_t BRUSH_COUNT = 95;
const int32_t GROUP_COUNT = 5;

// Appends the 95 brushes, normalised, with their shapes and groups; the caller owns them.
void build(std::vector<FB_TileBrush*>& brushes);

} // namespace FB_BrushTable
