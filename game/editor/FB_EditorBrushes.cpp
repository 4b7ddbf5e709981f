// FB_LevelEditor: the brush table and the tile-mode palette (six selectors and "Eraser").
#include "FB_LevelEditor.h"

#include "FB_BrushSelector.h"
#include "FB_BrushTable.h"
#include "FB_TextButton.h"
#include "FB_TileBrush.h"

namespace {

// One selector row: its caption, its row on screen, and up to two inclusive runs of brush indices.
struct SelectorLayout {
    const char* caption;
    int32_t y;
    int32_t first, last;          // a run of brush indices
    int32_t extraFirst, extraLast; // a second run (-1: none)
};

// "Water" offers brushes 1, 2 and 16-22; the others one run each.
const SelectorLayout SELECTORS[6] = {{"Sky", 20, 49, 53, -1, -1},    {"Island", 40, 54, 62, -1, -1},
                                   {"Water", 60, 1, 2, 16, 22},    {"Sand", 80, 3, 15, -1, -1},
                                   {"Rock", 100, 23, 48, -1, -1},  {"Coral", 120, 69, 94, -1, -1}};

// All selectors share one column at x 20, each 100 by 15. The rows step by 20 from 20 to 120, and
// the eraser at 140 continues the column.
const int32_t PALETTE_X = 20, PALETTE_WIDTH = 100, PALETTE_HEIGHT = 15;
const int32_t ERASER_Y = 140;

} // namespace

void FB_LevelEditor::buildBrushTable() { FB_BrushTable::build(brushTable); }

// The editor owns the brushes. The selectors keep raw pointers into this table, so they must not
// pick or hand out a brush after it is freed.
void FB_LevelEditor::freeBrushTable()
{
    for (FB_TileBrush* b : brushTable)
        delete b;
    brushTable.clear();
}

// Builds one selector per layout row and then the eraser button. Any index for which getBrush
// gives null is skipped, so every panel button still matches a real brush.
void FB_LevelEditor::buildBrushPalette()
{
    for (const SelectorLayout& s : SELECTORS) {
        FB_BrushSelector* selector = new FB_BrushSelector(PALETTE_X, s.y, PALETTE_WIDTH, PALETTE_HEIGHT, s.caption);
        for (int32_t i = s.first; i <= s.last; ++i)
            if (getBrush(i))
                selector->addBrush(getBrush(i));
        // A second run of -1 fails the test at once and adds nothing. For "Water" this appends 16
        // to 22 after 1 and 2, giving nine buttons in that order.
        for (int32_t i = s.extraFirst; s.extraFirst >= 0 && i <= s.extraLast; ++i)
            if (getBrush(i))
                selector->addBrush(getBrush(i));
        brushSelectors.push_back(selector);
    }
    eraserButton = new FB_TextButton(PALETTE_X, ERASER_Y, PALETTE_WIDTH, PALETTE_HEIGHT, "Eraser");
}

void FB_LevelEditor::freeBrushPalette()
{
    for (FB_BrushSelector* s : brushSelectors)
        delete s;
    brushSelectors.clear();
    delete eraserButton;
    eraserButton = nullptr;
}

// When a selector opens this frame, every other one is closed, so a panel opened later in the same
// pass wins.
void FB_LevelEditor::updateBrushPalette()
{
    for (FB_BrushSelector* s : brushSelectors) {
        s->update();
        if (s->turnedOpen())
            for (FB_BrushSelector* other : brushSelectors)
                if (other != s)
                    other->close();
        // A pick sets the current brush; without one the brush stays as it was. A later selector's
        // pick in the same pass overrides an earlier one.
        if (s->getSelectedBrush())
            currentBrush = s->getSelectedBrush();
    }
    eraserButton->update();
    // The eraser stands for brush 0, and it also closes every open panel.
    if (eraserButton->isClicked()) {
        currentBrush = getBrush(0);
        for (FB_BrushSelector* s : brushSelectors)
            s->close();
    }
}

void FB_LevelEditor::drawBrushPalette()
{
    for (FB_BrushSelector* s : brushSelectors)
        s->draw();
    if (eraserButton)
        eraserButton->draw();
}
