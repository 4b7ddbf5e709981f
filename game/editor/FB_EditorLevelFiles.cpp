// FB_LevelEditor: the save and load dialogs and what they do. Saving writes the level in
// memory to "<custom levels folder><name>.lvl", replacing the file atomically; loading reads
// such a file all or nothing. A refused name, a failed write or a failed read leaves the
// dialog open with a message and the fields as they were.
#include "FB_LevelEditor.h"

#include <sys/stat.h>

#include "FB_DialogBox.h"
#include "FB_EntityPlacement.h"
#include "FB_GameScreen.h"
#include "FB_Label.h"
#include "FB_LevelManager.h"
#include "FB_LevelName.h"
#include "FB_Paths.h"
#include "FB_PlacementList.h"
#include "FB_TextButton.h"
#include "FB_TextInput.h"
#include "FB_ToggleButton.h"
#include "FB_World.h"
#include "ZLog.h"

namespace {

// The name field accepts as many characters as a level name may have.
const int32_t NAME_FIELD_LENGTH = static_cast<int32_t>(FB_LEVEL_NAME_MAX);
// These texts go into dialogMessage, which both file dialogs share and show.
const char* const BAD_NAME = "Not a valid level name";
const char* const SAVE_FAILED = "Could not save the level";
const char* const LOAD_FAILED = "Could not load the level";

} // namespace

// Both dialogs use the same centred rectangle and start with the current level's name. Only one of
// them is shown at a time, so the shared dialogMessage is safe to reuse.
void FB_LevelEditor::buildFileDialogs()
{
    const int32_t dx = (getScreenWidth() - 400) / 2, dy = (getScreenHeight() - 100) / 2;
    const std::string current = FB_LevelManager::getCurrentLevelName();
    saveBox = new FB_DialogBox(dx, dy, 400, 100);
    saveNameField = new FB_TextInput(dx + 20, dy + 20, 360, 18, NAME_FIELD_LENGTH, false, false);
    saveNameField->setText(current);
    saveButton = new FB_TextButton(dx + 280, dy + 70, 100, 16, "Save");
    saveCancel = new FB_TextButton(dx + 160, dy + 70, 100, 16, "Cancel");
    saveMessageLabel = new FB_Label(dx + 20, dy + 45, "");
    loadBox = new FB_DialogBox(dx, dy, 400, 100);
    loadNameField = new FB_TextInput(dx + 20, dy + 20, 360, 18, NAME_FIELD_LENGTH, false, false);
    loadNameField->setText(current);
    loadButton = new FB_TextButton(dx + 280, dy + 70, 100, 16, "Load");
    loadCancel = new FB_TextButton(dx + 160, dy + 70, 100, 16, "Cancel");
    loadDefaultButton = new FB_TextButton(dx + 40, dy + 70, 100, 16, "Load Default");
    loadMessageLabel = new FB_Label(dx + 20, dy + 45, "");
    dialogMessage.clear();
}

// Order matters. The name is checked first, so a refused name changes nothing. Then the entity
// dialog is closed before ensurePlayerStart may change the list, and the folder is created before
// the write.
bool FB_LevelEditor::saveLevelAs(const std::string& name)
{
    if (!isValidLevelName(name)) {
        dialogMessage = BAD_NAME;
        ZLog::write("Editor: level name refused, WARNING");
        return false;
    }
    // Adding the start and dropping placements outside the level may move or delete the one
    // the property dialog shows.
    closeEntityDialog();
    FB_PlacementList::ensurePlayerStart();
    const std::string folder = FB_Paths::getCustomLevelsFolder();
    // mkdir's result is ignored, because an existing folder makes it fail and the save itself
    // decides the outcome.
    if (!folder.empty())
        mkdir(folder.c_str(), 0700);
    // An empty folder path counts as a failed save, without trying to write.
    const bool saved = !folder.empty() && FB_LevelManager::editorSave(folder + name + ".lvl");
    // Fields are refreshed whether or not the save worked, because ensurePlayerStart and the save
    // may have changed the level in memory.
    refreshLevelFields();
    dialogMessage = saved ? "" : SAVE_FAILED;
    return saved;
}

// The entity dialog is closed and the fields refreshed only after a successful load. A failed load
// leaves both untouched, along with the level.
bool FB_LevelEditor::loadLevelNamed(const std::string& name)
{
    if (!isValidLevelName(name)) {
        dialogMessage = BAD_NAME;
        ZLog::write("Editor: level name refused, WARNING");
        return false;
    }
    const std::string folder = FB_Paths::getCustomLevelsFolder();
    if (folder.empty() || !FB_LevelManager::editorLoad(folder + name + ".lvl")) {
        dialogMessage = LOAD_FAILED;
        return false;
    }
    closeEntityDialog();
    refreshLevelFields();
    dialogMessage.clear();
    return true;
}

// Both name fields are emptied. Because updateSaveDialog ignores an empty name, the default level
// cannot be saved until a name is typed.
void FB_LevelEditor::loadDefaultLevel()
{
    if (saveNameField)
        saveNameField->setText("");
    if (loadNameField)
        loadNameField->setText("");
    // A missing or damaged start map leaves the level in memory (at start-up the empty world).
    if (FB_LevelManager::editorLoad(FB_Paths::getLevelsFolder() + "default.lvl"))
        closeEntityDialog();
    refreshLevelFields();
}

// Save, load, bounds and game mode behave as one radio group. Opening save closes the others and
// clears any old message.
void FB_LevelEditor::updateSaveDialog()
{
    saveToggle->update();
    if (saveToggle->turnedOn()) {
        gameModeToggle->setOff();
        loadToggle->setOff();
        boundsToggle->setOff();
        dialogMessage.clear();
    }
    if (!saveToggle->isOn())
        return;
    saveNameField->update();
    saveButton->update();
    saveCancel->update();
    if (saveButton->isClicked()) {
        const std::string name = saveNameField->getText();
        // The load field copies the typed name even if the save then fails, so the two dialogs
        // keep the same name.
        loadNameField->setText(name);
        // An empty name does nothing and leaves the dialog open with no message. A failed save
        // also leaves it open, showing dialogMessage.
        if (!name.empty() && saveLevelAs(name))
            saveToggle->setOff();
    } else if (saveCancel->isClicked()) {
        saveToggle->setOff();
    }
}

// Mirrors updateSaveDialog, with a third button for the default level.
void FB_LevelEditor::updateLoadDialog()
{
    loadToggle->update();
    if (loadToggle->turnedOn()) {
        gameModeToggle->setOff();
        saveToggle->setOff();
        boundsToggle->setOff();
        dialogMessage.clear();
    }
    if (!loadToggle->isOn())
        return;
    loadNameField->update();
    loadButton->update();
    loadCancel->update();
    loadDefaultButton->update();
    if (loadButton->isClicked()) {
        const std::string name = loadNameField->getText();
        saveNameField->setText(name);
        if (!name.empty() && loadLevelNamed(name))
            loadToggle->setOff();
    } else if (loadCancel->isClicked()) {
        loadToggle->setOff();
    } else if (loadDefaultButton->isClicked()) {
        // The dialog closes even when the default level fails to load, since loadDefaultLevel sets
        // no message.
        loadDefaultLevel();
        loadToggle->setOff();
    }
}

void FB_LevelEditor::drawFileDialogs()
{
    saveToggle->draw();
    if (saveToggle->isOn()) {
        saveBox->draw();
        saveNameField->draw();
        saveButton->draw();
        saveCancel->draw();
        // The label is refreshed each frame because dialogMessage can change between update and
        // draw.
        saveMessageLabel->setText(dialogMessage);
        saveMessageLabel->draw();
    }
    loadToggle->draw();
    if (loadToggle->isOn()) {
        loadBox->draw();
        loadNameField->draw();
        loadButton->draw();
        loadCancel->draw();
        loadDefaultButton->draw();
        loadMessageLabel->setText(dialogMessage);
        loadMessageLabel->draw();
    }
}
