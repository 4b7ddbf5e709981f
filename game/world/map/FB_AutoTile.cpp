// FB_AutoTile: auto-tiling and auto-collision over a layer and the world's collision grid.
#include "FB_AutoTile.h"

#include <cmath>

#include "FB_ByteGrid.h"
#include "FB_TileBrush.h"
#include "FB_TileLayer.h"
#include "FB_TileTable.h"
#include "FB_World.h"

namespace FB_AutoTile {

// A linear scan in table order, so if two brushes held the same code, the earlier one would
// answer.
FB_TileBrush* findBrushOfCode(const std::vector<FB_TileBrush*>& brushes, int32_t code)
{
    for (FB_TileBrush* b : brushes)
        if (b->holds(code))
            return b;
    return nullptr;
}

FB_TileBrush* findGroupBrush(const std::vector<FB_TileBrush*>& brushes, int32_t group, int32_t shape)
{
    for (FB_TileBrush* b : brushes)
        if (b->getGroup() == group && b->getShape() == shape)
            return b;
    return nullptr;
}

// A cell outside the layer never counts as fill, so the layer's border behaves like open space.
bool isGroupFill(const Rules& rules, int32_t column, int32_t row, int32_t group, const FB_TileLayer* layer)
{
    if (!layer->isValidCell(column, row))
        return false;
    const FB_TileBrush* b = findBrushOfCode(*rules.brushes, layer->getTile(column, row));
    return b && b->getGroup() == group && b->getShape() == FB_SHAPE_FULL;
}

void paintTile(const Rules& rules, int32_t column, int32_t row, const FB_TileBrush* brush, FB_TileLayer* layer)
{
    if (!brush || !layer)
        return;
    paintCell(rules, column, row, brush, layer);
    // Only painting a fill re-pieces the neighbours. An edge piece or a plain brush changes just
    // its own cell.
    if (rules.autoTile && brush->getShape() == FB_SHAPE_FULL)
        autoTileAround(rules, column, row, layer);
}

void paintCell(const Rules& rules, int32_t column, int32_t row, const FB_TileBrush* brush, FB_TileLayer* layer)
{
    // Collision is written from the brush's shape before the tile code, so the pick made below has
    // no effect on it.
    autoCollision(rules, column, row, brush, layer);
    layer->setTile(column, row, static_cast<int16_t>(brush->pick()));
}

void autoCollision(const Rules& rules, int32_t column, int32_t row, const FB_TileBrush* brush,
                   const FB_TileLayer* layer)
{
    // A layer whose parallax differs from 1 by 0.01 or more does not move with the world, so its
    // cells leave the collision grid alone. A parallax of 0.995 still counts as moving.
    if (std::fabs(layer->getParallaxX() - 1.0) >= 0.01 || std::fabs(layer->getParallaxY() - 1.0) >= 0.01)
        return;
    if (!rules.autoCollision)
        return;
    FB_ByteGrid* grid = FB_World::getCollisionGrid();
    // Bounds are checked against the collision grid itself, since a layer cell can be valid
    // outside it.
    if (column < 0 || column >= grid->columns || row < 0 || row >= grid->rows)
        return;
    grid->set(column, row, static_cast<uint8_t>(brush->getShape()));
}

void autoTileAround(const Rules& rules, int32_t c, int32_t r, FB_TileLayer* layer)
{
    if (!layer->isValidCell(c, r))
        return;
    // The group comes from what the centre cell holds now. A code found in no brush gives group 0.
    const FB_TileBrush* b = findBrushOfCode(*rules.brushes, layer->getTile(c, r));
    const int32_t g = b ? b->getGroup() : 0;
    static const int32_t NEIGHBOURS[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    for (const auto& n : NEIGHBOURS)
        autoTileCell(rules, c + n[0], r + n[1], g, layer);
}

void autoTileCell(const Rules& rules, int32_t c, int32_t r, int32_t g, FB_TileLayer* layer)
{
    // A fill of the group is never replaced by an edge, and cells outside the layer are skipped.
    if (!layer->isValidCell(c, r) || isGroupFill(rules, c, r, g, layer))
        return;
    auto F = [&](int32_t dx, int32_t dy) { return isGroupFill(rules, c + dx, r + dy, g, layer); };
    const bool up = F(0, -1), down = F(0, 1), left = F(-1, 0), right = F(1, 0);
    // A cell between two opposite fills keeps its tile, since no single edge piece faces both
    // sides.
    if ((up && down) || (left && right))
        return;
    // Side pairs are tried before single sides, and single sides before diagonals. Fills above and
    // to the right give NO_BOTTOM_LEFT, while a lone fill at the up-left diagonal gives TOP_LEFT.
    int32_t s = 0;
    if (up && right)
        s = FB_SHAPE_NO_BOTTOM_LEFT;
    else if (up && left)
        s = FB_SHAPE_NO_BOTTOM_RIGHT;
    else if (down && right)
        s = FB_SHAPE_NO_TOP_LEFT;
    else if (down && left)
        s = FB_SHAPE_NO_TOP_RIGHT;
    else if (up)
        s = FB_SHAPE_TOP_HALF;
    else if (right)
        s = FB_SHAPE_RIGHT_HALF;
    else if (down)
        s = FB_SHAPE_BOTTOM_HALF;
    else if (left)
        s = FB_SHAPE_LEFT_HALF;
    else if (F(-1, -1))
        s = FB_SHAPE_TOP_LEFT;
    else if (F(1, -1))
        s = FB_SHAPE_TOP_RIGHT;
    else if (F(1, 1))
        s = FB_SHAPE_BOTTOM_RIGHT;
    else if (F(-1, 1))
        s = FB_SHAPE_BOTTOM_LEFT;
    else
        return;
    // Reached only when some neighbour is fill; with none, the cell was left untouched above.
    paintShapePiece(rules, c, r, s, g, layer);
}

void paintShapePiece(const Rules& rules, int32_t c, int32_t r, int32_t shape, int32_t group, FB_TileLayer* layer)
{
    // This goes through paintCell, not paintTile, so edge pieces never trigger more auto-tiling:
    // one paint touches at most the eight cells around it. A group with no brush of that shape
    // paints nothing.
    if (const FB_TileBrush* b = findGroupBrush(*rules.brushes, group, shape))
        paintCell(rules, c, r, b, layer);
}

} // namespace FB_AutoTile
