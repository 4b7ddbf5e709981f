// FB_LevelEditor: tile painting in mode 1, with auto-tiling of a group's edge pieces around a
// painted fill and auto-collision on the layers that move with the world.
#include "FB_LevelEditor.h"

#include <cmath>

#include "FB_BrushSelector.h"
#include "FB_ByteGrid.h"
#include "FB_Mouse.h"
#include "FB_TextButton.h"
#include "FB_TileBrush.h"
#include "FB_TileLayer.h"
#include "FB_TileTable.h"
#include "FB_ToggleButton.h"
#include "FB_Utils.h"
#include "FB_World.h"

namespace {

// A quotient truncated toward zero, held inside int32 so that far-off points stay far off.
int32_t cellOf(double layerPoint)
{
    const double q = std::trunc(layerPoint / FB_CELL_SIZE);
    if (!(q > -2147483647.0))
        return -2147483647;
    if (q > 2147483647.0)
        return 2147483647;
    return static_cast<int32_t>(q);
}

} // namespace

bool FB_LevelEditor::isAutoTileOn() const { return autoTileToggle && autoTileToggle->isOn(); }
bool FB_LevelEditor::isAutoCollisionOn() const { return autoCollisionToggle && autoCollisionToggle->isOn(); }

bool FB_LevelEditor::isOverBrushPalette(int32_t x, int32_t y) const
{
    for (const FB_BrushSelector* s : brushSelectors)
        if (s->hitTest(x, y))
            return true;
    return eraserButton && eraserButton->isInside(x, y);
}

void FB_LevelEditor::updatePainting()
{
    const int32_t mx = FB_Mouse::getX(), my = FB_Mouse::getY();
    if (FB_Mouse::isLeftDown() && currentLayer && !isOverBrushPalette(mx, my) && !isOverLayerList(mx, my)) {
        const int32_t column = cellOf(mx + currentLayer->toLayerX(cameraX));
        const int32_t row = cellOf(my + currentLayer->toLayerY(cameraY));
        if ((column != lastColumn || row != lastRow) && column >= 0 && column < currentLayer->getColumns() &&
            row >= 0 && row < currentLayer->getRows()) {
            paintTile(column, row, currentBrush, currentLayer);
            lastColumn = column;
            lastRow = row;
        }
    } else {
        lastColumn = lastRow = -1;
    }
    updateBrushPalette();
}

void FB_LevelEditor::paintTile(int32_t column, int32_t row, FB_TileBrush* brush, FB_TileLayer* layer)
{
    if (!brush || !layer)
        return;
    paintCell(column, row, brush, layer);
    if (isAutoTileOn() && brush->getShape() == FB_SHAPE_FULL)
        autoTileAround(column, row, layer);
}

void FB_LevelEditor::paintCell(int32_t column, int32_t row, FB_TileBrush* brush, FB_TileLayer* layer)
{
    autoCollision(column, row, brush, layer);
    layer->setTile(column, row, static_cast<int16_t>(brush->pick()));
}

void FB_LevelEditor::autoCollision(int32_t column, int32_t row, FB_TileBrush* brush, FB_TileLayer* layer)
{
    if (std::fabs(layer->getParallaxX() - 1.0) >= 0.01 || std::fabs(layer->getParallaxY() - 1.0) >= 0.01)
        return;
    if (!isAutoCollisionOn())
        return;
    FB_ByteGrid* grid = FB_World::getCollisionGrid();
    if (column < 0 || column >= grid->columns || row < 0 || row >= grid->rows)
        return;
    grid->set(column, row, static_cast<uint8_t>(brush->getShape()));
}

FB_TileBrush* FB_LevelEditor::findBrushOfCode(int32_t code) const
{
    for (FB_TileBrush* b : brushTable)
        if (b->holds(code))
            return b;
    return nullptr;
}

bool FB_LevelEditor::isGroupFill(int32_t column, int32_t row, int32_t group, FB_TileLayer* layer) const
{
    if (!layer->isValidCell(column, row))
        return false;
    const FB_TileBrush* b = findBrushOfCode(layer->getTile(column, row));
    return b && b->getGroup() == group && b->getShape() == FB_SHAPE_FULL;
}

void FB_LevelEditor::autoTileAround(int32_t c, int32_t r, FB_TileLayer* layer)
{
    if (!layer->isValidCell(c, r))
        return;
    const FB_TileBrush* b = findBrushOfCode(layer->getTile(c, r));
    const int32_t g = b ? b->getGroup() : 0;
    static const int32_t NEIGHBOURS[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    for (const auto& n : NEIGHBOURS)
        autoTileCell(c + n[0], r + n[1], g, layer);
}

void FB_LevelEditor::autoTileCell(int32_t c, int32_t r, int32_t g, FB_TileLayer* layer)
{
    if (!layer->isValidCell(c, r) || isGroupFill(c, r, g, layer))
        return;
    auto F = [&](int32_t dx, int32_t dy) { return isGroupFill(c + dx, r + dy, g, layer); };
    const bool up = F(0, -1), down = F(0, 1), left = F(-1, 0), right = F(1, 0);
    if ((up && down) || (left && right))
        return;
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
    paintShapePiece(c, r, s, g, layer);
}

void FB_LevelEditor::paintShapePiece(int32_t c, int32_t r, int32_t shape, int32_t group, FB_TileLayer* layer)
{
    for (FB_TileBrush* b : brushTable) {
        if (b->getGroup() == group && b->getShape() == shape) {
            paintCell(c, r, b, layer);
            return;
        }
    }
}
