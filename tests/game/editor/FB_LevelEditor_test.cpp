// The editor state driven headless: the layer list and modes, scrolling and shortcuts, tile
// painting with auto-tiling and auto-collision, collision and substance painting, and entity
// placement with the property dialog.
#include <cstdint>

#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "FB_ByteGrid.h"
#include "FB_PlacementList.h"
#include "FB_TileBrush.h"
#include "FB_TileLayer.h"
#include "FB_World.h"

using namespace editortest;

namespace {

// Test helpers that read the world and placement list back after the editor has driven them, so
// each test checks results rather than the editor's inner state.
class LevelEditorTest : public EditorFixture {
protected:
    // Gives -1 when findBrushOfCode finds no brush for the code, so a comparison with a real shape
    // fails instead of reading through a null pointer.
    int32_t shapeOfCode(int32_t code) const
    {
        const FB_TileBrush* b = editor->findBrushOfCode(code);
        return b ? b->getShape() : -1;
    }
    int32_t countType(int32_t type) const
    {
        int32_t n = 0;
        for (int32_t i = 0; i < FB_PlacementList::count(); ++i)
            n += FB_PlacementList::get(i)->type == type;
        return n;
    }
    // Collision values are never negative, so a sum of 0 means no cell was written and a sum of 1
    // means exactly one cell holds 1.
    static int32_t collisionSum()
    {
        int32_t sum = 0;
        for (uint8_t v : FB_World::getCollisionGrid()->cells)
            sum += v;
        return sum;
    }
};

// Rows 0 to 7 choose a tile layer (mode 1), and rows 8, 9, 10 and 11 choose modes 2, 3, 4 and 5.
// Row 4 is Front 1.
TEST_F(LevelEditorTest, LayerListChoosesOneRowAndTheMode)
{
    EXPECT_EQ(editor->mode, FB_EDITOR_MODE_NONE);
    chooseRow(4);
    EXPECT_EQ(editor->mode, FB_EDITOR_MODE_TILES);
    EXPECT_EQ(editor->getCurrentLayer(), FB_World::getFront1Layer());
    struct Case {
        int32_t row, mode;
    } cases[] = {{0, 1}, {7, 1}, {8, 2}, {9, 3}, {10, 4}, {11, 5}};
    for (const Case& c : cases) {
        chooseRow(c.row);
        EXPECT_EQ(editor->mode, c.mode) << "row " << c.row;
    }
    EXPECT_TRUE(editor->isOverLayerList(SHOW_X, rowY(11)));
    // A show toggle only hides; clicking the chosen row again leaves mode 0.
    click(SHOW_X, rowY(11));
    EXPECT_EQ(editor->mode, FB_EDITOR_MODE_SPECIAL);
    chooseRow(11);
    EXPECT_EQ(editor->mode, FB_EDITOR_MODE_NONE);
    // Row 12 falls at y 571, below the list's last row, so the point is outside the list.
    EXPECT_FALSE(editor->isOverLayerList(ROW_X, rowY(12)));
}

TEST_F(LevelEditorTest, ScrollingByKeysEdgesAndRightShift)
{
    // Each case is one frame. An arrow key moves 32, opposite arrows cancel out, and right shift
    // multiplies by five (160) while left shift does not. The mouse on the outermost pixel column
    // scrolls 10 (50 with right shift), and two pixels in it does not.
    struct Case {
        int32_t keyA, keyB, mouseX;
        double dx;
    } cases[] = {
        {Z_KEY_RIGHT, Z_KEY_NONE, 400, 32},    {Z_KEY_LEFT, Z_KEY_RIGHT, 400, 0},
        {Z_KEY_RIGHT, Z_KEY_RSHIFT, 400, 160}, {Z_KEY_RIGHT, Z_KEY_LSHIFT, 400, 32},
        {Z_KEY_NONE, Z_KEY_NONE, 0, -10},      {Z_KEY_NONE, Z_KEY_NONE, 2, 0},
        {Z_KEY_NONE, Z_KEY_RSHIFT, 799, 50},   {Z_KEY_NONE, Z_KEY_NONE, 798, 0},
    };
    for (const Case& c : cases) {
        for (int32_t k : {c.keyA, c.keyB})
            ZInput::setKeyState(k, true);
        const double before = editor->cameraX;
        step(c.mouseX, 300, false);
        EXPECT_NEAR(editor->cameraX - before, c.dx, 1e-9) << c.keyA << "/" << c.keyB << " at " << c.mouseX;
        for (int32_t k : {c.keyA, c.keyB})
            ZInput::setKeyState(k, false);
    }
}

// F1 held over three frames flips auto-tile only once. F2 pressed and released flips
// auto-collision and leaves auto-tile as F1 set it.
TEST_F(LevelEditorTest, F1AndF2FlipTheAutoSwitchesOncePerPress)
{
    ASSERT_TRUE(editor->isAutoTileOn());
    ASSERT_TRUE(editor->isAutoCollisionOn());
    ZInput::setKeyState(Z_KEY_F1, true);
    for (int i = 0; i < 3; ++i)
        step(400, 300, false);
    EXPECT_FALSE(editor->isAutoTileOn());
    ZInput::setKeyState(Z_KEY_F1, false);
    ZInput::setKeyState(Z_KEY_F2, true);
    step(400, 300, false);
    ZInput::setKeyState(Z_KEY_F2, false);
    step(400, 300, false);
    EXPECT_FALSE(editor->isAutoCollisionOn());
    EXPECT_FALSE(editor->isAutoTileOn());
}

// Brush 3 at (10, 10) puts shape 1 in the centre and a one-cell ring of edge pieces around it.
// With auto-collision on, each ring cell's collision value equals its shape.
TEST_F(LevelEditorTest, SandFillGivesTheDesignedRing)
{
    FB_TileLayer* layer = FB_World::getFront1Layer();
    editor->paintTile(10, 10, editor->getBrush(3), layer);
    // Up-left, up, up-right, right, down-right, down, down-left, left.
    const int32_t offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    // Given in the same order as offsets.
    const int32_t shapes[8] = {9, 5, 8, 2, 6, 4, 7, 3};
    EXPECT_EQ(shapeOfCode(layer->getTile(10, 10)), 1);
    EXPECT_EQ(FB_World::getCollisionGrid()->get(10, 10), 1);
    for (int32_t i = 0; i < 8; ++i) {
        const int32_t c = 10 + offsets[i][0], r = 10 + offsets[i][1];
        const FB_TileBrush* b = editor->findBrushOfCode(layer->getTile(c, r));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getGroup(), 1) << i;
        EXPECT_EQ(b->getShape(), shapes[i]) << i;
        EXPECT_EQ(FB_World::getCollisionGrid()->get(c, r), shapes[i]) << i;
    }
    EXPECT_EQ(layer->getTile(12, 10), 0);
    // A second fill two cells right keeps the cell between them (fills left and right).
    const int16_t between = layer->getTile(11, 10);
    editor->paintTile(12, 10, editor->getBrush(3), layer);
    EXPECT_EQ(layer->getTile(11, 10), between);
    // A rock fill beside a sand fill turns the sand fill into a rock piece.
    editor->paintTile(13, 10, editor->getBrush(23), layer);
    EXPECT_EQ(editor->findBrushOfCode(layer->getTile(12, 10))->getGroup(), 2);
}

// Layers 0 to 3 still auto-tile their neighbours (here (4, 4) on layer 3) but write no collision.
// With auto-tile off, brush 69 on Front 2 fills only its own cell.
TEST_F(LevelEditorTest, BackLayersNeverTouchCollisionAndAutoTileOffPaintsOneCell)
{
    for (int32_t i = 0; i < 4; ++i)
        editor->paintTile(5, 5, editor->getBrush(23), FB_World::getLayer(i));
    EXPECT_EQ(collisionSum(), 0);
    EXPECT_NE(FB_World::getLayer(3)->getTile(4, 4), 0);
    ZInput::setKeyState(Z_KEY_F1, true);
    step(400, 300, false);
    ZInput::setKeyState(Z_KEY_F1, false);
    editor->paintTile(20, 20, editor->getBrush(69), FB_World::getFront2Layer());
    EXPECT_EQ(FB_World::getFront2Layer()->getTile(19, 19), 0);
    EXPECT_EQ(FB_World::getCollisionGrid()->get(20, 20), 1);
    EXPECT_EQ(collisionSum(), 1);
}

TEST_F(LevelEditorTest, PressesJustLeftOfTheOriginPaintColumnZero)
{
    chooseRow(4);
    FB_TileLayer* layer = FB_World::getFront1Layer();
    // World y is screen y plus 550, so 850 / 64 gives row 13.
    const int32_t row = (300 + 550) / 64;
    struct Case {
        double leftOfOrigin;
        bool paintsColumnZero;
    } cases[] = {{1, true}, {63, true}, {63.9, true}, {64, false}, {200, false}};
    for (const Case& c : cases) {
        layer->setTile(0, row, 5);
        // World x is screen x plus cameraX, so the press lands at -leftOfOrigin. Division
        // truncates toward zero: -63.9 / 64 becomes column 0, while -64 becomes column -1 and
        // leaves the tile at 5.
        editor->cameraX = -300 - c.leftOfOrigin;
        step(300, 300, true);
        step(300, 300, false);
        EXPECT_EQ(layer->getTile(0, row) == 0, c.paintsColumnZero) << c.leftOfOrigin;
    }
}

TEST_F(LevelEditorTest, StrokesPaintEachCellOnceAndStopOverControls)
{
    chooseRow(5);
    FB_TileLayer* layer = FB_World::getFront2Layer();
    layer->setTile(4, 13, 5);
    step(300, 300, true);
    EXPECT_EQ(layer->getTile(4, 13), 0);
    layer->setTile(4, 13, 5);
    // x 310 is still column 4 (310 / 64), so the held stroke skips this cell.
    step(310, 300, true);   // same cell, button held: no repaint
    EXPECT_EQ(layer->getTile(4, 13), 5);
    // Over the layer list nothing is painted even where the world lies beneath.
    const int32_t c = (ROW_X + 0) / 64, r = (rowY(2) + 550) / 64;
    layer->setTile(c, r, 5);
    step(ROW_X, rowY(2), true);
    step(ROW_X, rowY(2), false);
    EXPECT_EQ(layer->getTile(c, r), 5);
}

TEST_F(LevelEditorTest, CollisionAndSubstancePainting)
{
    // Choice buttons sit at y = 20 + 20 * index + 5.
    chooseRow(8);
    step(300, 300, true);
    step(300, 300, false);
    EXPECT_EQ(collisionSum(), 0);   // no choice yet
    click(60, 20 + 20 * 1 + 5);     // "Full Collision"
    step(300, 300, true);
    step(364, 300, true);           // no stroke memory: every held frame writes
    step(364, 300, false);
    EXPECT_EQ(FB_World::getCollisionGrid()->get(4, 13), 1);
    EXPECT_EQ(FB_World::getCollisionGrid()->get(5, 13), 1);
    // Pressing a choice button never paints the cell under it.
    click(60, 20 + 20 * 13 + 5);    // "No Bottom Right"
    // The button's world cell is column 0, row 835 / 64 = 13, and it stays 0. The sum of 2 shows
    // that only the two painted cells were written.
    EXPECT_EQ(FB_World::getCollisionGrid()->get(0, (285 + 550) / 64), 0);
    EXPECT_EQ(collisionSum(), 2);

    chooseRow(9);
    click(60, 20 + 20 * 2 + 5);     // "Transition"
    step(300, 300, true);
    step(300, 300, false);
    EXPECT_EQ(FB_World::getSubstanceGrid()->get(4, 13), FB_SUBSTANCE_TRANSITION);
    // Clicking the chosen substance button again deselects it.
    click(60, 20 + 20 * 2 + 5);     // off again: painting stops
    FB_World::getSubstanceGrid()->set(4, 13, 0);
    step(300, 300, true);
    step(300, 300, false);
    EXPECT_EQ(FB_World::getSubstanceGrid()->get(4, 13), 0);
}

TEST_F(LevelEditorTest, TypeButtonsPlaceAndGoldDolphinsStopAtFive)
{
    chooseRow(10);
    // Palette buttons sit at y = 38 + 18 * index + 7. Gold Dolphin is type 5.
    click(70, 38 + 18 * 2 + 7);   // "Gold Dolphin"
    for (int32_t i = 0; i < 6; ++i)
        click(300 + 40 * i, 300);
    // The sixth click adds nothing. The first placement lands at world (300, 850).
    EXPECT_EQ(countType(5), 5);
    EXPECT_EQ(FB_PlacementList::get(0)->x, 300);
    EXPECT_EQ(FB_PlacementList::get(0)->y, 850);
    click(70, 38 + 18 * 14 + 7);  // "Hoop": a click on the palette adds nothing
    EXPECT_EQ(FB_PlacementList::count(), 5);
    step(ROW_X, rowY(3), true);   // nor does one on the layer list
    step(ROW_X, rowY(3), false);
    EXPECT_EQ(FB_PlacementList::count(), 5);
}

TEST_F(LevelEditorTest, SelectFindsWithinTwentyFivePixels)
{
    // With cameraY at 700, screen y 300 is world y 1000, so the distance is horizontal only: 325 +
    // 700 = 1025 (25 px, not found) and 324 + 700.9 = 1024.9 (found). The bound is strictly below
    // 25.
    FB_PlacementList::add(3, 1000, 1000);
    chooseRow(10);
    editor->cameraY = 700;
    editor->cameraX = 700.0;
    click(325, 300);   // 25 px away
    EXPECT_FALSE(editor->isEntityDialogOpen());
    editor->cameraX = 700.9;
    click(324, 300);   // 24.9 px away
    ASSERT_TRUE(editor->isEntityDialogOpen());
    EXPECT_EQ(editor->getEditedPlacement(), FB_PlacementList::get(0));
}

TEST_F(LevelEditorTest, DialogAcceptsCancelsAndDeletes)
{
    FB_PlacementList::add(3, 400, 850);
    // Var 3 is set beforehand to show that fields the dialog does not edit keep their values after
    // Accept.
    FB_PlacementList::get(0)->vars[2] = -7;
    chooseRow(10);
    click(400, 300);
    ASSERT_TRUE(editor->isEntityDialogOpen());
    // Pos X at (220, 120): ten nines are held at the int32 maximum; an emptied Var 1 stores 0.
    fill(230, 130, "9999999999");
    fill(230, 280, "");
    click(510, 520);   // "Accept"
    EXPECT_FALSE(editor->isEntityDialogOpen());
    EXPECT_EQ(FB_PlacementList::get(0)->x, 2147483647);
    EXPECT_EQ(FB_PlacementList::get(0)->vars[0], 0);
    EXPECT_EQ(FB_PlacementList::get(0)->vars[2], -7);
    EXPECT_EQ(FB_PlacementList::get(0)->y, 850);

    // Moved back so that the click at 400 finds the placement again.
    FB_PlacementList::get(0)->x = 400;
    click(400, 300);
    ASSERT_TRUE(editor->isEntityDialogOpen());
    fill(230, 130, "5");
    click(390, 520);   // "Cancel"
    EXPECT_EQ(FB_PlacementList::get(0)->x, 400);
    click(400, 300);
    click(270, 520);   // "DELETE"
    EXPECT_FALSE(editor->isEntityDialogOpen());
    EXPECT_EQ(FB_PlacementList::count(), 0);
}

TEST(EditorCoordinates, TextOfTheWorldPointUnderTheMouse)
{
    // The arguments are mouse x and y and camera x and y: 100 + 0 and 100 + 550. Fractions
    // truncate toward zero (-10.5 becomes -10), and out-of-range sums are held at the int32
    // limits.
    EXPECT_EQ(editorCoordinatesText(100, 100, 0, 550), "( 100, 650 )");
    EXPECT_EQ(editorCoordinatesText(0, 0, -10.5, 0.9), "( -10, 0 )");
    EXPECT_EQ(editorCoordinatesText(10, 0, 1e300, -1e300), "( 2147483647, -2147483648 )");
}

} // namespace
