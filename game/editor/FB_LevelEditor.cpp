// FB_LevelEditor: the state's life (enter, leave, the frame order), the camera's scrolling,
// the layer list that chooses the mode, and the F1 / F2 shortcuts.
#include "FB_LevelEditor.h"

#include "FB_EscapeKey.h"
#include "FB_FrameTimer.h"
#include "FB_GameScreen.h"
#include "FB_Mouse.h"
#include "FB_Program.h"
#include "FB_TileBrush.h"
#include "FB_ToggleButton.h"
#include "FB_World.h"
#include "ZInput.h"

namespace {

// enter puts the camera back at this point on every entry, so scrolling never carries over from an
// earlier visit.
const double START_CAMERA_X = 0.0;
const double START_CAMERA_Y = 550.0;
// Multiplies both the arrow-key and the edge scroll step while right Shift is held: with a frame
// delta of 0.01, an arrow step grows from 1600 * 0.01 = 16 to 80.
const double FAST_FACTOR = 5.0;

// One row of the layer list: its caption, the screen y shared by the row button and its show
// toggle, and whether the show toggle starts on.
struct LayerRow {
    const char* caption;
    int32_t y;
    bool shownAtEnter;
};

// Index order matters: updateLayerList treats the first FB_LAYER_COUNT rows as tile layers and
// maps each later row to a mode by its offset from FB_LAYER_COUNT, so reordering rows changes
// which mode a row picks. Rows sit 17 pixels apart: 15 high plus a 2-pixel gap.
const LayerRow LAYER_ROWS[FB_EDITOR_ROW_COUNT] = {
    {"Back Water", 360, true}, {"Back Air", 377, true}, {"Mid Water", 394, true}, {"Mid Air", 411, true},
    {"Front 1", 428, true},    {"Front 2", 445, true},  {"Front 3", 462, true},   {"Front 4", 479, true},
    {"Collision", 496, false}, {"Substance", 513, false}, {"Entities", 530, true}, {"Special", 547, false}};

const int32_t ROW_X = 680, ROW_WIDTH = 100, ROW_HEIGHT = 15;
// The show toggle spans x 664 to 678, just left of the row button at 680.
const int32_t SHOW_X = 664, SHOW_SIZE = 15;

} // namespace

FB_LevelEditor::FB_LevelEditor() {}

// leave also runs here, so whatever enter built is freed when the object is deleted.
FB_LevelEditor::~FB_LevelEditor() { leave(); }

FB_TileBrush* FB_LevelEditor::getBrush(int32_t index) const
{
    // Any index outside the table, negative ones included, gives nullptr instead of reading past
    // the vector.
    return index >= 0 && index < getBrushCount() ? brushTable[static_cast<size_t>(index)] : nullptr;
}

void FB_LevelEditor::enter()
{
    // Entering twice without a leave would otherwise pile up widgets: buildLayerList only appends,
    // so the list would hold 24 rows instead of 12.
    leave();
    cameraX = START_CAMERA_X;
    cameraY = START_CAMERA_Y;
    lastColumn = lastRow = -1;
    arrowScrollSpeed = 1600.0;
    edgeScrollSpeed = 500.0;
    edgeMargin = 2;
    f1WasDown = f2WasDown = false;
    buildBrushTable();
    currentLayer = nullptr;
    // The brush table must be built first; the first brush becomes current, and an empty table
    // leaves no brush.
    currentBrush = brushTable.empty() ? nullptr : brushTable[0];
    buildBrushPalette();
    buildCollisionList();
    buildSubstanceList();
    buildSpecialPanel();
    buildEntityPalette();
    buildLayerList();
    mode = FB_EDITOR_MODE_NONE;
    // A level already in the world is kept, so coming back to the editor continues with it; the
    // default level loads only when none is loaded.
    if (!FB_World::isMapLoaded())
        loadDefaultLevel();
}

void FB_LevelEditor::leave()
{
    freeBrushPalette();
    freeBrushTable();
    freeCollisionList();
    freeSubstanceList();
    freeSpecialPanel();
    freeEntityDialog();
    freeEntityPalette();
    freeLayerList();
    // currentBrush pointed into the brush table freed above, so both current pointers are cleared
    // rather than left dangling.
    currentLayer = nullptr;
    currentBrush = nullptr;
}

void FB_LevelEditor::update()
{
    FB_World::updateTileAnimations();
    // The layer list runs before the mode switch below, so the handler always runs in the mode
    // chosen from this frame's clicks.
    updateScrolling();
    updateLayerList();
    updateShortcutKeys();
    switch (mode) {
    case FB_EDITOR_MODE_TILES: updatePainting(); break;
    case FB_EDITOR_MODE_COLLISION: updateCollisionPainting(); break;
    case FB_EDITOR_MODE_SUBSTANCE: updateSubstancePainting(); break;
    case FB_EDITOR_MODE_ENTITIES: updateEntities(); break;
    case FB_EDITOR_MODE_SPECIAL: updateSpecialPanel(); break;
    default: break;
    }
    // The switch happens at the start of the next update; the rest of this frame still runs in the
    // editor.
    if (FB_EscapeKey::wasReleased())
        requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
}

void FB_LevelEditor::updateScrolling()
{
    const double f = ZInput::isKeyDown(Z_KEY_RSHIFT) ? FAST_FACTOR : 1.0;
    const double dt = FB_FrameTimer::frameDelta();
    const double keyStep = arrowScrollSpeed * f * dt;
    if (ZInput::isKeyDown(Z_KEY_LEFT))
        cameraX -= keyStep;
    if (ZInput::isKeyDown(Z_KEY_RIGHT))
        cameraX += keyStep;
    if (ZInput::isKeyDown(Z_KEY_UP))
        cameraY -= keyStep;
    if (ZInput::isKeyDown(Z_KEY_DOWN))
        cameraY += keyStep;
    // Arrow and edge steps add up in the same frame. With a margin of 2 on an 800-wide screen, x
    // of 0 or 1 scrolls left and only x of 799 scrolls right.
    const double edgeStep = edgeScrollSpeed * f * dt;
    const int32_t mx = FB_Mouse::getX(), my = FB_Mouse::getY();
    if (mx < edgeMargin)
        cameraX -= edgeStep;
    if (mx > getScreenWidth() - edgeMargin)
        cameraX += edgeStep;
    if (my < edgeMargin)
        cameraY -= edgeStep;
    if (my > getScreenHeight() - edgeMargin)
        cameraY += edgeStep;
}

void FB_LevelEditor::buildLayerList()
{
    for (const LayerRow& row : LAYER_ROWS) {
        layerRows.push_back(new FB_ToggleButton(ROW_X, row.y, ROW_WIDTH, ROW_HEIGHT, row.caption, true));
        FB_ToggleButton* show = new FB_ToggleButton(SHOW_X, row.y, SHOW_SIZE, SHOW_SIZE, "0", true);
        // Collision, Substance and Special start with their show toggle off; every other row
        // starts shown.
        if (row.shownAtEnter)
            show->setOn();
        showToggles.push_back(show);
    }
}

void FB_LevelEditor::freeLayerList()
{
    for (FB_ToggleButton* b : layerRows)
        delete b;
    for (FB_ToggleButton* b : showToggles)
        delete b;
    // The pointers are deleted and then cleared, so a later build starts from empty vectors with
    // no dangling entries.
    layerRows.clear();
    showToggles.clear();
}

void FB_LevelEditor::updateLayerList()
{
    // Both vectors are built together with one entry per row, so they always share an index.
    for (size_t i = 0; i < layerRows.size(); ++i) {
        layerRows[i]->update();
        showToggles[i]->update();
    }
    // A row turned on this frame switches every other row off and forces its own show toggle on,
    // so the chosen layer is visible. If two rows turn on in the same frame, the higher index wins
    // because it is handled last.
    for (size_t i = 0; i < layerRows.size(); ++i) {
        if (!layerRows[i]->turnedOn())
            continue;
        for (size_t j = 0; j < layerRows.size(); ++j)
            if (j != i)
                layerRows[j]->setOff();
        showToggles[i]->setOn();
    }
    // Mode is worked out again each frame, and stays NONE when no row is on. With FB_LAYER_COUNT
    // of 8, row 9 gives 9 - 8 + 2 = 3, the substance mode.
    mode = FB_EDITOR_MODE_NONE;
    for (size_t i = 0; i < layerRows.size(); ++i) {
        if (!layerRows[i]->isOn())
            continue;
        const int32_t row = static_cast<int32_t>(i);
        if (row < FB_LAYER_COUNT) {
            mode = FB_EDITOR_MODE_TILES;
            // currentLayer changes only in tile mode; the other modes keep the last tile layer
            // chosen.
            currentLayer = FB_World::getLayer(row);
        } else {
            mode = row - FB_LAYER_COUNT + FB_EDITOR_MODE_COLLISION;
        }
        break;
    }
}

void FB_LevelEditor::updateShortcutKeys()
{
    // The buttons toggle once per press, not once per frame held. They toggle only after the
    // Special panel has made them.
    const bool f1 = ZInput::isKeyDown(Z_KEY_F1), f2 = ZInput::isKeyDown(Z_KEY_F2);
    if (f1 && !f1WasDown && autoTileToggle)
        autoTileToggle->toggle();
    if (f2 && !f2WasDown && autoCollisionToggle)
        autoCollisionToggle->toggle();
    f1WasDown = f1;
    f2WasDown = f2;
}

bool FB_LevelEditor::isOverLayerList(int32_t x, int32_t y) const
{
    // Both the row buttons and the show toggles count as the list.
    for (size_t i = 0; i < layerRows.size(); ++i)
        if (layerRows[i]->isInside(x, y) || showToggles[i]->isInside(x, y))
            return true;
    return false;
}
