// FB_AutoTile: the tile painting rules shared by the level editor and the level baker. Painting
// a group's fill re-pieces the eight cells around it with the group's edge pieces, chosen from
// where the fills lie (auto-tiling), and every cell painted on a layer that moves with the world
// also gives the world's collision cell beneath it the brush's shape (auto-collision).
#pragma once

#include <cstdint>
#include <vector>

class FB_TileBrush;
class FB_TileLayer;

namespace FB_AutoTile {

// The brush table painted from and the two switches of the editor's Special panel.
struct Rules {
    const std::vector<FB_TileBrush*>* brushes;
    bool autoTile;
    bool autoCollision;
};

// The first brush of the table that holds the code, or null.
FB_TileBrush* findBrushOfCode(const std::vector<FB_TileBrush*>& brushes, int32_t code);
// The first brush of a group with the given shape, or null.
FB_TileBrush* findGroupBrush(const std::vector<FB_TileBrush*>& brushes, int32_t group, int32_t shape);
// The cell is inside the layer and holds a fill (shape 1) of the group.
bool isGroupFill(const Rules& rules, int32_t column, int32_t row, int32_t group, const FB_TileLayer* layer);

// One painted cell with its auto-tiling.
void paintTile(const Rules& rules, int32_t column, int32_t row, const FB_TileBrush* brush, FB_TileLayer* layer);
// Auto-collision, then the cell's code := a pick of the brush.
void paintCell(const Rules& rules, int32_t column, int32_t row, const FB_TileBrush* brush, FB_TileLayer* layer);
void autoCollision(const Rules& rules, int32_t column, int32_t row, const FB_TileBrush* brush,
                   const FB_TileLayer* layer);
void autoTileAround(const Rules& rules, int32_t column, int32_t row, FB_TileLayer* layer);
void autoTileCell(const Rules& rules, int32_t column, int32_t row, int32_t group, FB_TileLayer* layer);
void paintShapePiece(const Rules& rules, int32_t column, int32_t row, int32_t shape, int32_t group,
                     FB_TileLayer* layer);

} // namespace FB_AutoTile
