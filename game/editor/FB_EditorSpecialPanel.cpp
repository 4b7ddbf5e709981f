// FB_LevelEditor: mode 5, the Special panel: level size, clip level, tile set, exit point,
// grid and auto switches, and the game mode and bounds dialogs. At most one of the four
// dialogs (game mode, save, load, bounds) is open. Save and load are in FB_EditorLevelFiles.cpp.
#include "FB_LevelEditor.h"

#include <algorithm>
#include <cmath>

#include "FB_DialogBox.h"
#include "FB_EntityGrid.h"
#include "FB_GameMode.h"
#include "FB_GameScreen.h"
#include "FB_Label.h"
#include "FB_LevelGoal.h"
#include "FB_LevelManager.h"
#include "FB_Medals.h"
#include "FB_Mouse.h"
#include "FB_RaceGoals.h"
#include "FB_TextButton.h"
#include "FB_TextInput.h"
#include "FB_Themes.h"
#include "FB_ToggleButton.h"
#include "FB_World.h"

namespace {

// Passed as the field height where the field should choose its own.
const int32_t LINE = -1;   // the field's default height
const int32_t SIZE_DIGITS = 6, MEDAL_DIGITS = 9;

// Whole seconds of a goal time, truncated toward zero and held inside int32.
int32_t wholeSeconds(double seconds)
{
    if (!(seconds > -2147483648.0))
        return seconds != seconds ? 0 : INT32_MIN;
    if (seconds > 2147483647.0)
        return INT32_MAX;
    return static_cast<int32_t>(std::trunc(seconds));
}

// Nulls the pointer after deleting, so refreshLevelFields' widthField check can tell the panel is
// gone.
template <typename T> void freeWidget(T*& w)
{
    delete w;
    w = nullptr;
}

} // namespace

// Grid, Auto Tile and Auto Collision start on. exitPlacing -1 means clicks do not move the exit.
void FB_LevelEditor::buildSpecialPanel()
{
    const int32_t sh = getScreenHeight();
    widthLabel = new FB_Label(20, 20, "Level Pixel Width:");
    widthField = new FB_TextInput(150, 20, 100, LINE, SIZE_DIGITS, false, true);
    heightLabel = new FB_Label(20, 40, "Level Pixel Height:");
    heightField = new FB_TextInput(150, 40, 100, LINE, SIZE_DIGITS, false, true);
    setDimensionsButton = new FB_TextButton(20, 65, 160, 15, "Set Level Dimensions");
    changeTileSetButton = new FB_TextButton(20, 260, 160, 15, "Change Tile Set");
    gridToggle = new FB_ToggleButton(20, 100, 100, 15, "Toggle Grid", true);
    gridToggle->setOn();
    clipLabel = new FB_Label(20, 130, "Clip Level:");
    clipField = new FB_TextInput(100, 130, 100, LINE, SIZE_DIGITS, false, true);
    setClipButton = new FB_TextButton(20, 155, 100, 16, "Set Clip Level");
    endLevelButton = new FB_TextButton(20, 180, 100, 16, "End Level");
    autoTileToggle = new FB_ToggleButton(20, 205, 100, 16, "Auto (T)ile", true);
    autoTileToggle->setOn();
    autoCollisionToggle = new FB_ToggleButton(20, 230, 100, 16, "Auto (C)ollision", true);
    autoCollisionToggle->setOn();
    gameModeToggle = new FB_ToggleButton(20, 510, 160, 15, "Game Mode", true);
    saveToggle = new FB_ToggleButton(20, sh - 30, 60, 16, "Save", true);
    loadToggle = new FB_ToggleButton(90, sh - 30, 60, 16, "Load", true);
    boundsToggle = new FB_ToggleButton(20, sh - 60, 100, 16, "Level Bounds", true);
    exitPlacing = -1;
    // All three dialogs are built before refreshLevelFields, which writes into the bound,
    // game-mode, time and score fields.
    buildGameModeDialog();
    buildFileDialogs();
    buildBoundsDialog();
    refreshLevelFields();
}

// modeButtons[i] stands for the mode number i that FB_GameMode uses. Time fields and score fields
// share the same places; drawGameModeDialog shows only the set for the chosen mode.
void FB_LevelEditor::buildGameModeDialog()
{
    const int32_t dx = (getScreenWidth() - 400) / 2, dy = (getScreenHeight() - 350) / 2;
    gameModeBox = new FB_DialogBox(dx, dy, 400, 350);
    const char* modes[3] = {"Action Mode", "Stunt Mode", "Race Mode"};
    const int32_t modeX[3] = {20, 150, 280};
    for (int32_t i = 0; i < 3; ++i)
        modeButtons[i] = new FB_ToggleButton(dx + modeX[i], dy + 20, 100, 20, modes[i], false);
    const char* times[3] = {"Bronze Time:", "Silver Time:", "Gold Time:"};
    const char* scores[3] = {"Bronze Score:", "Silver Score:", "Gold Score:"};
    for (int32_t i = 0; i < 3; ++i) {
        timeLabels[i] = new FB_Label(dx + 20, dy + 50 + 60 * i, times[i]);
        scoreLabels[i] = new FB_Label(dx + 20, dy + 50 + 60 * i, scores[i]);
        timeFields[i] = new FB_TextInput(dx + 20, dy + 65 + 60 * i, 100, 20, MEDAL_DIGITS, false, true);
        scoreFields[i] = new FB_TextInput(dx + 20, dy + 65 + 60 * i, 100, 20, MEDAL_DIGITS, false, true);
    }
    timeLimitLabel = new FB_Label(dx + 20, dy + 230, "Time Limit:");
    timeLimitField = new FB_TextInput(dx + 20, dy + 245, 100, 20, SIZE_DIGITS, false, true);
    gameModeOk = new FB_TextButton(dx + 280, dy + 320, 100, 16, "OK");
    gameModeCancel = new FB_TextButton(dx + 160, dy + 320, 100, 16, "Cancel");
}

// Each field sits 20 pixels below its label, in the order left, right, top, bottom used by
// boundFields.
void FB_LevelEditor::buildBoundsDialog()
{
    const int32_t dx = (getScreenWidth() - 300) / 2, dy = (getScreenHeight() - 200) / 2;
    boundsBox = new FB_DialogBox(dx, dy, 300, 200);
    const char* names[4] = {"Left:", "Right:", "Top:", "Bottom:"};
    const int32_t bx[4] = {20, 150, 20, 150}, by[4] = {20, 20, 100, 100};
    for (int32_t i = 0; i < 4; ++i) {
        boundLabels[i] = new FB_Label(dx + bx[i], dy + by[i], names[i]);
        boundFields[i] = new FB_TextInput(dx + bx[i], dy + by[i] + 20, 100, LINE, SIZE_DIGITS, false, true);
    }
    setBoundsButton = new FB_TextButton(dx + 180, dy + 170, 100, 16, "Set Bounds");
    boundsCancel = new FB_TextButton(dx + 60, dy + 170, 100, 16, "Cancel");
}

// Also frees the save and load widgets built in buildFileDialogs, and nulls every pointer so the
// panel can be rebuilt.
void FB_LevelEditor::freeSpecialPanel()
{
    freeWidget(widthLabel);
    freeWidget(widthField);
    freeWidget(heightLabel);
    freeWidget(heightField);
    freeWidget(setDimensionsButton);
    freeWidget(changeTileSetButton);
    freeWidget(gridToggle);
    freeWidget(clipLabel);
    freeWidget(clipField);
    freeWidget(setClipButton);
    freeWidget(endLevelButton);
    freeWidget(autoTileToggle);
    freeWidget(autoCollisionToggle);
    freeWidget(gameModeToggle);
    freeWidget(saveToggle);
    freeWidget(loadToggle);
    freeWidget(boundsToggle);
    freeWidget(gameModeBox);
    for (int32_t i = 0; i < 3; ++i) {
        freeWidget(modeButtons[i]);
        freeWidget(timeLabels[i]);
        freeWidget(scoreLabels[i]);
        freeWidget(timeFields[i]);
        freeWidget(scoreFields[i]);
    }
    freeWidget(timeLimitLabel);
    freeWidget(timeLimitField);
    freeWidget(gameModeOk);
    freeWidget(gameModeCancel);
    freeWidget(saveBox);
    freeWidget(saveNameField);
    freeWidget(saveButton);
    freeWidget(saveCancel);
    freeWidget(saveMessageLabel);
    freeWidget(loadBox);
    freeWidget(loadNameField);
    freeWidget(loadButton);
    freeWidget(loadCancel);
    freeWidget(loadDefaultButton);
    freeWidget(loadMessageLabel);
    freeWidget(boundsBox);
    for (int32_t i = 0; i < 4; ++i) {
        freeWidget(boundLabels[i]);
        freeWidget(boundFields[i]);
    }
    freeWidget(setBoundsButton);
    freeWidget(boundsCancel);
    dialogMessage.clear();
}

// Does nothing before the panel is built or after it is freed, so the save and load paths can call
// it at any time.
void FB_LevelEditor::refreshLevelFields()
{
    if (!widthField)
        return;
    widthField->setInt(FB_World::getLevelWidth());
    heightField->setInt(FB_World::getLevelHeight());
    clipField->setInt(FB_World::getClipLevel());
    boundFields[0]->setInt(FB_World::getBoundLeft());
    boundFields[1]->setInt(FB_World::getBoundRight());
    boundFields[2]->setInt(FB_World::getBoundTop());
    boundFields[3]->setInt(FB_World::getBoundBottom());
    refreshGameModeFields();
}

// Only the button of the current mode is on. A mode outside 0 to 2 leaves all three off. Goal
// times are shown as whole seconds.
void FB_LevelEditor::refreshGameModeFields()
{
    const int32_t m = FB_GameMode::getMode();
    for (int32_t i = 0; i < 3; ++i) {
        if (m == i)
            modeButtons[i]->setOn();
        else
            modeButtons[i]->setOff();
    }
    timeFields[0]->setInt(wholeSeconds(FB_RaceGoals::getBronzeTime()));
    timeFields[1]->setInt(wholeSeconds(FB_RaceGoals::getSilverTime()));
    timeFields[2]->setInt(wholeSeconds(FB_RaceGoals::getGoldTime()));
    scoreFields[0]->setInt(FB_Medals::getBronzeScore());
    scoreFields[1]->setInt(FB_Medals::getSilverScore());
    scoreFields[2]->setInt(FB_Medals::getGoldScore());
    timeLimitField->setInt(wholeSeconds(FB_Medals::getTimeLimit()));
}

// With an 800 pixel wide screen, a typed width of 300 becomes 800, and anything above
// FB_MAX_LEVEL_SIDE becomes that cap.
bool FB_LevelEditor::setLevelDimensions(int32_t width, int32_t height)
{
    // Never smaller than one screen nor larger than the map's cap; a typed number cannot reach
    // an allocation the map would refuse.
    const double w = std::min(std::max<double>(width, getScreenWidth()), FB_MAX_LEVEL_SIDE);
    const double h = std::min(std::max<double>(height, getScreenHeight()), FB_MAX_LEVEL_SIDE);
    const bool done = FB_World::setLevelSize(w, h);
    // The entity grid follows the new size only when the world accepted it.
    if (done)
        FB_EntityGrid::resize(w, h);
    // Refreshed either way, so the fields show the size the world really has.
    refreshLevelFields();
    return done;
}

void FB_LevelEditor::updateSpecialPanel()
{
    widthField->update();
    heightField->update();
    setDimensionsButton->update();
    changeTileSetButton->update();
    gameModeToggle->update();
    if (setDimensionsButton->isClicked())
        setLevelDimensions(widthField->getInt(), heightField->getInt());
    if (changeTileSetButton->isClicked())
        FB_Themes::nextTheme();
    // Opening the game mode dialog closes the other three and reloads its fields from the stored
    // values. Edits abandoned by Cancel therefore do not reappear.
    if (gameModeToggle->turnedOn()) {
        saveToggle->setOff();
        loadToggle->setOff();
        boundsToggle->setOff();
        refreshGameModeFields();
    }
    if (gameModeToggle->isOn())
        updateGameModeDialog();
    gridToggle->update();
    clipField->update();
    setClipButton->update();
    if (setClipButton->isClicked()) {
        FB_World::setClipLevel(clipField->getInt());
        refreshLevelFields();
    }
    endLevelButton->update();
    if (endLevelButton->isClicked())
        exitPlacing = exitPlacing == 1 ? -1 : 1;
    autoTileToggle->update();
    autoCollisionToggle->update();
    // Each of these returns early unless its dialog is open, so they run every frame to catch
    // their own toggle.
    updateSaveDialog();
    updateLoadDialog();
    updateBoundsDialog();
    updateExitPlacing();
}

// The mode buttons act as radio buttons. Only the fields shown for the chosen mode are updated,
// and OK writes all seven goal values. Hidden fields still hold the values loaded when the dialog
// opened.
void FB_LevelEditor::updateGameModeDialog()
{
    gameModeOk->update();
    gameModeCancel->update();
    for (FB_ToggleButton* b : modeButtons)
        b->update();
    for (int32_t i = 0; i < 3; ++i) {
        if (!modeButtons[i]->turnedOn())
            continue;
        for (int32_t j = 0; j < 3; ++j)
            if (j != i)
                modeButtons[j]->setOff();
    }
    if (modeButtons[FB_MODE_RACE]->isOn())
        for (FB_TextInput* f : timeFields)
            f->update();
    if (modeButtons[FB_MODE_STUNT]->isOn()) {
        for (FB_TextInput* f : scoreFields)
            f->update();
        timeLimitField->update();
    }
    // The first mode button that is on sets the mode. If none is on, the mode stays as it was.
    if (gameModeOk->isClicked()) {
        for (int32_t i = 0; i < 3; ++i)
            if (modeButtons[i]->isOn()) {
                FB_GameMode::setMode(i);
                break;
            }
        FB_RaceGoals::setBronzeTime(timeFields[0]->getInt());
        FB_RaceGoals::setSilverTime(timeFields[1]->getInt());
        FB_RaceGoals::setGoldTime(timeFields[2]->getInt());
        FB_Medals::setBronzeScore(scoreFields[0]->getInt());
        FB_Medals::setSilverScore(scoreFields[1]->getInt());
        FB_Medals::setGoldScore(scoreFields[2]->getInt());
        FB_Medals::setTimeLimit(timeLimitField->getInt());
        gameModeToggle->setOff();
    } else if (gameModeCancel->isClicked()) {
        gameModeToggle->setOff();
    }
}

// Opening the bounds dialog closes the other dialogs. Set Bounds writes all four values at once
// and refreshes the fields to what the world holds afterwards.
void FB_LevelEditor::updateBoundsDialog()
{
    boundsToggle->update();
    if (boundsToggle->turnedOn()) {
        gameModeToggle->setOff();
        saveToggle->setOff();
        loadToggle->setOff();
    }
    if (!boundsToggle->isOn())
        return;
    for (FB_TextInput* f : boundFields)
        f->update();
    setBoundsButton->update();
    boundsCancel->update();
    if (setBoundsButton->isClicked()) {
        const int32_t left = boundFields[0]->getInt(), right = boundFields[1]->getInt();
        const int32_t top = boundFields[2]->getInt(), bottom = boundFields[3]->getInt();
        FB_World::setBoundLeft(left);
        FB_World::setBoundRight(right);
        FB_World::setBoundTop(top);
        FB_World::setBoundBottom(bottom);
        refreshLevelFields();
        boundsToggle->setOff();
    } else if (boundsCancel->isClicked()) {
        boundsToggle->setOff();
    }
}

// Only the panel's active controls are tested, not its labels. Dialog areas are left out because
// updateExitPlacing already returns while any dialog is open.
bool FB_LevelEditor::isOverSpecialPanel(int32_t x, int32_t y) const
{
    return boundsToggle->isInside(x, y) || loadToggle->isInside(x, y) || saveToggle->isInside(x, y) ||
           widthField->isInside(x, y) || heightField->isInside(x, y) || setDimensionsButton->isInside(x, y) ||
           changeTileSetButton->isInside(x, y) || gameModeToggle->isInside(x, y) || gridToggle->isInside(x, y) ||
           clipField->isInside(x, y) || setClipButton->isInside(x, y) || endLevelButton->isInside(x, y) ||
           autoTileToggle->isInside(x, y) || autoCollisionToggle->isInside(x, y);
}

// The exit moves only when no dialog is open and the mouse is over neither the panel nor the layer
// list. Placing stays on, so each such press moves the exit again until End Level is clicked once
// more.
void FB_LevelEditor::updateExitPlacing()
{
    if (boundsToggle->isOn() || loadToggle->isOn() || saveToggle->isOn() || gameModeToggle->isOn())
        return;
    const int32_t mx = FB_Mouse::getX(), my = FB_Mouse::getY();
    if (isOverSpecialPanel(mx, my) || isOverLayerList(mx, my))
        return;
    if (exitPlacing == 1 && FB_Mouse::leftPressed())
        FB_LevelGoal::setExitPoint(mx + cameraX, my + cameraY);
}

// At most one dialog is open at a time, so drawing them in this order never stacks one over
// another.
void FB_LevelEditor::drawSpecialPanel()
{
    widthField->draw();
    heightField->draw();
    setDimensionsButton->draw();
    changeTileSetButton->draw();
    widthLabel->draw();
    heightLabel->draw();
    gridToggle->draw();
    clipLabel->draw();
    clipField->draw();
    setClipButton->draw();
    endLevelButton->draw();
    autoTileToggle->draw();
    autoCollisionToggle->draw();
    gameModeToggle->draw();
    if (gameModeToggle->isOn())
        drawGameModeDialog();
    drawFileDialogs();
    boundsToggle->draw();
    if (boundsToggle->isOn())
        drawBoundsDialog();
}

// Action Mode has no fields. Race shows the three times, and Stunt shows the three scores and the
// time limit.
void FB_LevelEditor::drawGameModeDialog()
{
    gameModeBox->draw();
    modeButtons[FB_MODE_ACTION]->draw();
    modeButtons[FB_MODE_RACE]->draw();
    modeButtons[FB_MODE_STUNT]->draw();
    if (modeButtons[FB_MODE_RACE]->isOn()) {
        for (FB_Label* l : timeLabels)
            l->draw();
        for (FB_TextInput* f : timeFields)
            f->draw();
    }
    if (modeButtons[FB_MODE_STUNT]->isOn()) {
        for (FB_Label* l : scoreLabels)
            l->draw();
        timeLimitLabel->draw();
        for (FB_TextInput* f : scoreFields)
            f->draw();
        timeLimitField->draw();
    }
    gameModeOk->draw();
    gameModeCancel->draw();
}

void FB_LevelEditor::drawBoundsDialog()
{
    boundsBox->draw();
    for (FB_Label* l : boundLabels)
        l->draw();
    for (FB_TextInput* f : boundFields)
        f->draw();
    setBoundsButton->draw();
    boundsCancel->draw();
}
