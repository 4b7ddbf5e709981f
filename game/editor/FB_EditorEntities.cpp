// FB_LevelEditor: mode 4, placing entity placements from the palette and editing one in the
// property dialog. The dialog points at a placement of the list only while it is open, and
// every operation that may rebuild the list closes it first (closeEntityDialog).
#include "FB_LevelEditor.h"

#include "FB_DialogBox.h"
#include "FB_EntityFactory.h"
#include "FB_EntityPlacement.h"
#include "FB_GameScreen.h"
#include "FB_Label.h"
#include "FB_Mouse.h"
#include "FB_PlacementList.h"
#include "FB_TextButton.h"
#include "FB_TextInput.h"

#include <cmath>

// Type codes offered by the palette, one per type button. Type button i places
// FB_PLACEABLE_TYPES[i], so the order here is the order of the buttons on screen.
const int32_t FB_PLACEABLE_TYPES[FB_PLACEABLE_TYPE_COUNT] = {0, 3, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18, 22, 24};

namespace {

// The Select button sits at SELECT_Y and type button i at TYPE_TOP + TYPE_STEP * i. For example,
// button 2 is at 38 + 36 = 74.
const int32_t PALETTE_X = 20, SELECT_Y = 20, TYPE_TOP = 38, TYPE_STEP = 18;
const int32_t BUTTON_WIDTH = 100, BUTTON_HEIGHT = 15;
const int32_t DIALOG_WIDTH = 400, DIALOG_HEIGHT = 500;
const int32_t FIELD_WIDTH = 150, FIELD_HEIGHT = 20, FIELD_DIGITS = 10;
// Field i of the property dialog edits placement value i + 1, so the fields cover values 1 to 13.
const int32_t VALUE_COUNT = 13;   // every placement value after the type

// Offsets relative to the dialog's top-left corner, which buildEntityDialog adds.
struct FieldLayout {
    const char* caption;
    int32_t x, y;   // the label's place; the field stands 15 pixels below
};

// Entry i edits placement value i + 1. Entries 5 to 12 are the eight variables, whose captions
// fillEntityDialog replaces with the edited placement's own labels.
const FieldLayout FIELDS[VALUE_COUNT] = {{"Pos X:", 20, 55},    {"Pos Y:", 230, 55},   {"Vel X:", 20, 105},
                                       {"Vel Y:", 230, 105},  {"Rotation:", 20, 155}, {"Var 1:", 20, 205},
                                       {"Var 2:", 230, 205},  {"Var 3:", 20, 255},   {"Var 4:", 230, 255},
                                       {"Var 5:", 20, 305},   {"Var 6:", 230, 305},  {"Var 7:", 20, 355},
                                       {"Var 8:", 230, 355}};
// Index of "Var 1:" in FIELDS, where the eight variable labels begin.
const int32_t FIRST_VAR_FIELD = 5;

// A world coordinate of the mouse, truncated toward zero and held inside int32.
int32_t worldCoordinate(int32_t mouse, double camera)
{
    // The int mouse coordinate is added as a double, so a fractional camera is kept until trunc.
    // For example, mouse 100 with camera 12.9 gives 112.9, which becomes 112.
    const double v = std::trunc(mouse + camera);
    // A NaN fails this comparison as well, so it also yields INT32_MIN.
    if (!(v > -2147483648.0))
        return INT32_MIN;
    if (v > 2147483647.0)
        return INT32_MAX;
    return static_cast<int32_t>(v);
}

} // namespace

// paletteChoice -1 means Select mode, in which a click opens the nearest placement instead of
// adding one. The property dialog's widgets are built here too.
void FB_LevelEditor::buildEntityPalette()
{
    selectButton = new FB_TextButton(PALETTE_X, SELECT_Y, BUTTON_WIDTH, BUTTON_HEIGHT, "Select");
    for (int32_t i = 0; i < FB_PLACEABLE_TYPE_COUNT; ++i)
        typeButtons.push_back(new FB_TextButton(PALETTE_X, TYPE_TOP + TYPE_STEP * i, BUTTON_WIDTH, BUTTON_HEIGHT,
                                                FB_EntityFactory::getTypeName(FB_PLACEABLE_TYPES[i])));
    paletteChoice = -1;
    buildEntityDialog();
}

// Pointers are nulled and the vector cleared, so isOverEntityPalette's null check and its loop see
// an empty palette afterwards.
void FB_LevelEditor::freeEntityPalette()
{
    delete selectButton;
    selectButton = nullptr;
    for (FB_TextButton* b : typeButtons)
        delete b;
    typeButtons.clear();
}

// The dialog is centred. On an 800x600 screen, x0 = 200 and y0 = 50. Labels and fields are pushed
// in FIELDS order, so entityLabels[i] and entityFields[i] both belong to value i + 1.
void FB_LevelEditor::buildEntityDialog()
{
    const int32_t x0 = (getScreenWidth() - DIALOG_WIDTH) / 2, y0 = (getScreenHeight() - DIALOG_HEIGHT) / 2;
    entityBox = new FB_DialogBox(x0, y0, DIALOG_WIDTH, DIALOG_HEIGHT);
    entityTitle = new FB_Label(x0 + 20, y0 + 20, "No Name");
    for (const FieldLayout& f : FIELDS) {
        entityLabels.push_back(new FB_Label(x0 + f.x, y0 + f.y, f.caption));
        entityFields.push_back(
            new FB_TextInput(x0 + f.x, y0 + f.y + 15, FIELD_WIDTH, FIELD_HEIGHT, FIELD_DIGITS, false, true));
    }
    deleteButton = new FB_TextButton(x0 + 20, y0 + 460, 100, 20, "DELETE");
    entityCancel = new FB_TextButton(x0 + 140, y0 + 460, 100, 20, "Cancel");
    acceptButton = new FB_TextButton(x0 + 260, y0 + 460, 100, 20, "Accept");
    // The dialog starts closed, with no placement attached.
    entityDialogOpen = false;
    editedPlacement = nullptr;
}

// Closing first clears editedPlacement before the widgets go away.
void FB_LevelEditor::freeEntityDialog()
{
    closeEntityDialog();
    delete entityBox;
    delete entityTitle;
    for (FB_Label* l : entityLabels)
        delete l;
    for (FB_TextInput* f : entityFields)
        delete f;
    entityLabels.clear();
    entityFields.clear();
    delete deleteButton;
    delete entityCancel;
    delete acceptButton;
    entityBox = nullptr;
    entityTitle = nullptr;
    deleteButton = entityCancel = acceptButton = nullptr;
}

// Lets a click on a palette button be kept from also placing or selecting in the world.
bool FB_LevelEditor::isOverEntityPalette(int32_t x, int32_t y) const
{
    if (selectButton && selectButton->isInside(x, y))
        return true;
    for (const FB_TextButton* b : typeButtons)
        if (b->isInside(x, y))
            return true;
    return false;
}

// A placement or selection needs a left press whose point is over neither the palette nor the
// layer list.
bool FB_LevelEditor::canPlaceEntity() const
{
    const int32_t mx = FB_Mouse::getX(), my = FB_Mouse::getY();
    return FB_Mouse::leftPressed() && !isOverEntityPalette(mx, my) && !isOverLayerList(mx, my);
}

// While the dialog is open, only the dialog is processed, so palette and world clicks are ignored
// until it closes.
void FB_LevelEditor::updateEntities()
{
    if (entityDialogOpen) {
        updateEntityDialog();
        return;
    }
    selectButton->update();
    if (selectButton->isClicked())
        paletteChoice = -1;
    // Buttons are checked in order, so if Select and a type button both report a click in one
    // frame, the later type button wins.
    for (size_t i = 0; i < typeButtons.size(); ++i) {
        typeButtons[i]->update();
        if (typeButtons[i]->isClicked())
            paletteChoice = static_cast<int32_t>(i);
    }
    const int32_t wx = worldCoordinate(FB_Mouse::getX(), cameraX);
    const int32_t wy = worldCoordinate(FB_Mouse::getY(), cameraY);
    // World coordinates are taken first, but nothing happens without a press over the open world.
    if (!canPlaceEntity())
        return;
    if (paletteChoice == -1) {
        // Returns null when nothing is near, and then the dialog stays closed.
        editedPlacement = FB_PlacementList::findNear(wx, wy);
        if (editedPlacement) {
            fillEntityDialog();
            entityDialogOpen = true;
        }
    } else {
        // Each press adds one new placement of the chosen type at the truncated world point.
        FB_PlacementList::add(FB_PLACEABLE_TYPES[paletteChoice], wx, wy);
    }
}

// Needs a non-null editedPlacement. Variable k is shown by label FIRST_VAR_FIELD + k - 1, so k = 1
// goes to label 5 and k = 8 to label 12.
void FB_LevelEditor::fillEntityDialog()
{
    entityTitle->setText(std::string("Entity Type: ") + editedPlacement->getTypeName());
    for (int32_t i = 0; i < VALUE_COUNT; ++i)
        entityFields[static_cast<size_t>(i)]->setInt(editedPlacement->getValue(i + 1));
    for (int32_t k = 1; k <= 8; ++k)
        entityLabels[static_cast<size_t>(FIRST_VAR_FIELD + k - 1)]->setText(editedPlacement->getVarLabel(k));
}

// All widgets are updated before any click is read. Delete is checked before Cancel and Accept, so
// only one action runs per frame.
void FB_LevelEditor::updateEntityDialog()
{
    for (FB_TextInput* f : entityFields)
        f->update();
    deleteButton->update();
    entityCancel->update();
    acceptButton->update();
    // If the placement pointer has been cleared while the dialog is open, the dialog just closes.
    if (!editedPlacement) {
        closeEntityDialog();
        return;
    }
    if (deleteButton->isClicked()) {
        // The dialog is closed right after removal, so editedPlacement does not outlive the
        // removed placement.
        FB_PlacementList::remove(editedPlacement);
        closeEntityDialog();
    } else if (entityCancel->isClicked()) {
        closeEntityDialog();
    } else if (acceptButton->isClicked()) {
        applyEntityDialog();
        closeEntityDialog();
    }
}

// Needs a non-null editedPlacement. Field i is written back to value i + 1, the reverse of
// fillEntityDialog.
void FB_LevelEditor::applyEntityDialog()
{
    // getInt holds numbers beyond int32 at its ends (ten digits reach 9,999,999,999).
    for (int32_t i = 0; i < VALUE_COUNT; ++i)
        editedPlacement->setValue(i + 1, entityFields[static_cast<size_t>(i)]->getInt());
}

// Can be called any number of times. Save, load and freeEntityDialog rely on this to detach the
// dialog before the list changes.
void FB_LevelEditor::closeEntityDialog()
{
    entityDialogOpen = false;
    editedPlacement = nullptr;
}

// The dialog is drawn last, so it covers the palette buttons.
void FB_LevelEditor::drawEntityPalette()
{
    selectButton->draw();
    for (FB_TextButton* b : typeButtons)
        b->draw();
    if (entityDialogOpen)
        drawEntityDialog();
}

void FB_LevelEditor::drawEntityDialog()
{
    entityBox->draw();
    entityTitle->draw();
    for (FB_Label* l : entityLabels)
        l->draw();
    for (FB_TextInput* f : entityFields)
        f->draw();
    deleteButton->draw();
    entityCancel->draw();
    acceptButton->draw();
}
