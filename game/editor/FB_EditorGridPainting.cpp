// FB_LevelEditor: modes 2 and 3, painting the world's collision and substance grids one
// 64-pixel world cell at a time from a column of choice buttons.
#include "FB_LevelEditor.h"

#include <cmath>

#include "FB_ByteGrid.h"
#include "FB_Mouse.h"
#include "FB_TileTable.h"
#include "FB_ToggleButton.h"
#include "FB_World.h"

namespace {

// The index of a name is the byte written into the substance grid. Choosing "Air" writes 1.
const char* const SUBSTANCE_NAMES[3] = {"Water", "Air", "Transition"};
const int32_t LIST_X = 20, LIST_TOP = 20, LIST_STEP = 20, LIST_HEIGHT = 15;
const int32_t COLLISION_WIDTH = 130, SUBSTANCE_WIDTH = 100;

// Deletes every button and empties the vector, so a later build starts from nothing.
void freeButtons(std::vector<FB_ToggleButton*>& buttons)
{
    for (FB_ToggleButton* b : buttons)
        delete b;
    buttons.clear();
}

void drawButtons(std::vector<FB_ToggleButton*>& buttons)
{
    for (FB_ToggleButton* b : buttons)
        b->draw();
}

} // namespace

// Collision button i writes shape code i into the collision grid.
void FB_LevelEditor::buildCollisionList()
{
    for (int32_t i = 0; i < FB_SHAPE_COUNT; ++i)
        collisionButtons.push_back(new FB_ToggleButton(LIST_X, LIST_TOP + LIST_STEP * i, COLLISION_WIDTH, LIST_HEIGHT,
                                                       FB_TileTable::getShapeName(i), true));
    collisionChoice = -1;
}

void FB_LevelEditor::freeCollisionList() { freeButtons(collisionButtons); }

void FB_LevelEditor::buildSubstanceList()
{
    // One toggle per entry of SUBSTANCE_NAMES, stacked LIST_STEP pixels apart.
    for (int32_t i = 0; i < 3; ++i)
        substanceButtons.push_back(
            new FB_ToggleButton(LIST_X, LIST_TOP + LIST_STEP * i, SUBSTANCE_WIDTH, LIST_HEIGHT, SUBSTANCE_NAMES[i], true));
    substanceChoice = -1;
}

void FB_LevelEditor::freeSubstanceList() { freeButtons(substanceButtons); }

void FB_LevelEditor::updateCollisionPainting()
{
    updateChoiceList(collisionButtons, collisionChoice, FB_World::getCollisionGrid());
}

void FB_LevelEditor::updateSubstancePainting()
{
    updateChoiceList(substanceButtons, substanceChoice, FB_World::getSubstanceGrid());
}

// Shared by both grid modes. The toggles act as radio buttons, and then a held left button paints
// the chosen value into the cell under the mouse every frame, so dragging fills each cell it
// crosses.
void FB_LevelEditor::updateChoiceList(std::vector<FB_ToggleButton*>& buttons, int32_t& choice, FB_ByteGrid* grid)
{
    for (FB_ToggleButton* b : buttons)
        b->update();
    // A button that has just turned on switches the others off, which leaves at most one on after
    // a single click.
    for (FB_ToggleButton* b : buttons) {
        if (!b->turnedOn())
            continue;
        for (FB_ToggleButton* other : buttons)
            if (other != b)
                other->setOff();
    }
    // choice is rebuilt each frame from the buttons. It stays -1 when none is on, and then nothing
    // is painted.
    choice = -1;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isOn())
            choice = static_cast<int32_t>(i);
    const int32_t mx = FB_Mouse::getX(), my = FB_Mouse::getY();
    // A mouse over any choice button never paints, so clicking a button does not also paint the
    // cell beneath it.
    for (FB_ToggleButton* b : buttons)
        if (b->isInside(mx, my))
            return;
    if (!FB_Mouse::isLeftDown() || isOverLayerList(mx, my))
        return;
    // World point over cell size, truncated. With a cell size of 64, mouse 100 plus camera 30
    // gives 130 / 64 = 2.03, which is column 2.
    const double column = std::trunc((mx + cameraX) / FB_CELL_SIZE);
    const double row = std::trunc((my + cameraY) / FB_CELL_SIZE);
    // The range is checked on the doubles before the casts, so no out-of-range value reaches
    // int32_t or the grid.
    if (choice == -1 || !(column >= 0.0 && column < grid->columns && row >= 0.0 && row < grid->rows))
        return;
    grid->set(static_cast<int32_t>(column), static_cast<int32_t>(row), static_cast<uint8_t>(choice));
}

void FB_LevelEditor::drawCollisionList() { drawButtons(collisionButtons); }
void FB_LevelEditor::drawSubstanceList() { drawButtons(substanceButtons); }
