// FB_LevelEditor: tile painting in mode 1, by the shared auto-tiling and auto-collision rules
// with the Special panel's two switches.
#include "FB_LevelEditor.h"

#include <cmath>

#include "FB_AutoTile.h"
#include "FB_BrushSelector.h"
#include "FB_Mouse.h"
#include "FB_TextButton.h"
#include "FB_TileBrush.h"
#include "FB_TileLayer.h"
#include "FB_TileTable.h"
#include "FB_ToggleButton.h"
#include "FB_World.h"

namespace {

// A quotient truncated toward zero, held inside int32 so that far-off points stay far off.
int32_t cellOf(double layerPoint)
{
    // The clamp uses ±2147483647 on both sides, and a NaN also lands on the low end. With a cell
    // size of 64, 130 / 64 = 2.03 gives cell 2.
    const double q = std::trunc(layerPoint / FB_CELL_SIZE);
    if (!(q > -2147483647.0))
        return -2147483647;
    if (q > 2147483647.0)
        return 2147483647;
    return static_cast<int32_t>(q);
}

} // namespace

// These are null-checked because the toggles exist only after buildSpecialPanel.
bool FB_LevelEditor::isAutoTileOn() const { return autoTileToggle && autoTileToggle->isOn(); }
bool FB_LevelEditor::isAutoCollisionOn() const { return autoCollisionToggle && autoCollisionToggle->isOn(); }

bool FB_LevelEditor::isOverBrushPalette(int32_t x, int32_t y) const
{
    for (const FB_BrushSelector* s : brushSelectors)
        if (s->hitTest(x, y))
            return true;
    return eraserButton && eraserButton->isInside(x, y);
}

// lastColumn and lastRow make a held button paint each cell once, not every frame. Releasing, or
// moving over the palette or layer list, resets them to -1, so the next press paints even the same
// cell again.
void FB_LevelEditor::updatePainting()
{
    const int32_t mx = FB_Mouse::getX(), my = FB_Mouse::getY();
    if (FB_Mouse::isLeftDown() && currentLayer && !isOverBrushPalette(mx, my) && !isOverLayerList(mx, my)) {
        // The camera is converted into the current layer's own coordinates before the mouse offset
        // is added.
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
    // The brush palette is updated every frame, whether or not anything was painted.
    updateBrushPalette();
}

// Built on each call, so every paint sees the current state of both Special-panel switches.
FB_AutoTile::Rules FB_LevelEditor::paintRules() const
{
    return FB_AutoTile::Rules{&brushTable, isAutoTileOn(), isAutoCollisionOn()};
}

void FB_LevelEditor::paintTile(int32_t column, int32_t row, FB_TileBrush* brush, FB_TileLayer* layer)
{
    FB_AutoTile::paintTile(paintRules(), column, row, brush, layer);
}

// Looks the code up in this editor's brushTable.
FB_TileBrush* FB_LevelEditor::findBrushOfCode(int32_t code) const
{
    return FB_AutoTile::findBrushOfCode(brushTable, code);
}
