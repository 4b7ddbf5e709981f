// FB_LevelEditor: program state 2, the level editor. It has no level of its own: it edits in
// place the level the world modules hold (tile layers, collision and substance grids,
// placements, exit point, goals) and reaches files only through the level manager. A layer
// list on the right chooses one of six modes; each mode has its own handler and left panel.
//
// Everything the editor builds is made in enter and freed in leave. No widget keeps a pointer
// into the placement list past an operation that may change it (load, save, load default).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FB_AutoTile.h"
#include "FB_ProgramState.h"

class FB_TileBrush;
class FB_TileLayer;
class FB_BrushSelector;
class FB_TextButton;
class FB_ToggleButton;
class FB_TextInput;
class FB_Label;
class FB_DialogBox;
class FB_EntityPlacement;
class FB_ByteGrid;

enum {
    FB_EDITOR_MODE_NONE = 0,
    FB_EDITOR_MODE_TILES = 1,
    FB_EDITOR_MODE_COLLISION = 2,
    FB_EDITOR_MODE_SUBSTANCE = 3,
    FB_EDITOR_MODE_ENTITIES = 4,
    FB_EDITOR_MODE_SPECIAL = 5
};

// Rows of the layer list: 0-7 the tile layers, then these.
enum {
    FB_EDITOR_ROW_COLLISION = 8,
    FB_EDITOR_ROW_SUBSTANCE = 9,
    FB_EDITOR_ROW_ENTITIES = 10,
    FB_EDITOR_ROW_SPECIAL = 11,
    FB_EDITOR_ROW_COUNT = 12
};

// The entity types the palette offers, in button order.
const int32_t FB_PLACEABLE_TYPE_COUNT = 15;
extern const int32_t FB_PLACEABLE_TYPES[FB_PLACEABLE_TYPE_COUNT];

class FB_LevelEditor : public FB_ProgramState {
public:
    // Builds the object only; nothing is loaded.
    FB_LevelEditor();
    ~FB_LevelEditor() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    // Inside any row button or show toggle of the layer list; clicks there never reach the world.
    bool isOverLayerList(int32_t x, int32_t y) const;

    // The world point shown at the screen's top-left for parallax (1, 1).
    double cameraX = 0.0;
    double cameraY = 0.0;
    int32_t mode = FB_EDITOR_MODE_NONE;

    // Brushes and painting (tile mode).
    int32_t getBrushCount() const { return static_cast<int32_t>(brushTable.size()); }
    FB_TileBrush* getBrush(int32_t index) const;
    FB_TileBrush* getCurrentBrush() const { return currentBrush; }
    FB_TileLayer* getCurrentLayer() const { return currentLayer; }
    FB_TileBrush* findBrushOfCode(int32_t code) const;
    void paintTile(int32_t column, int32_t row, FB_TileBrush* brush, FB_TileLayer* layer);
    bool isAutoTileOn() const;
    bool isAutoCollisionOn() const;

    // Entities.
    bool isEntityDialogOpen() const { return entityDialogOpen; }
    FB_EntityPlacement* getEditedPlacement() const { return editedPlacement; }
    int32_t getPaletteChoice() const { return paletteChoice; }

    // Level properties, save and load. Each answers whether it was carried out; a refused or
    // failed one leaves the level and the fields as they were and sets the dialog's message.
    bool setLevelDimensions(int32_t width, int32_t height);
    bool saveLevelAs(const std::string& name);
    bool loadLevelNamed(const std::string& name);
    void loadDefaultLevel();
    // The error text the save or load dialog shows ("" when none).
    const std::string& getDialogMessage() const { return dialogMessage; }
    int32_t getExitPlacing() const { return exitPlacing; }

private:
    FB_LevelEditor(const FB_LevelEditor&) = delete;
    FB_LevelEditor& operator=(const FB_LevelEditor&) = delete;

    // State, camera, layer list and keys (FB_LevelEditor.cpp).
    void updateScrolling();
    void buildLayerList();
    void freeLayerList();
    void updateLayerList();
    void updateShortcutKeys();

    // Brushes and palette (FB_EditorBrushes.cpp).
    void buildBrushTable();
    void freeBrushTable();
    void buildBrushPalette();
    void freeBrushPalette();
    void updateBrushPalette();
    void drawBrushPalette();

    // Painting, auto-tiling and auto-collision (FB_EditorPainting.cpp).
    void updatePainting();
    bool isOverBrushPalette(int32_t x, int32_t y) const;
    FB_AutoTile::Rules paintRules() const;

    // Collision and substance painting (FB_EditorGridPainting.cpp).
    void buildCollisionList();
    void freeCollisionList();
    void buildSubstanceList();
    void freeSubstanceList();
    void updateCollisionPainting();
    void updateSubstancePainting();
    void updateChoiceList(std::vector<FB_ToggleButton*>& buttons, int32_t& choice, FB_ByteGrid* grid);
    void drawCollisionList();
    void drawSubstanceList();

    // Entity placement and the property dialog (FB_EditorEntities.cpp).
    void buildEntityPalette();
    void freeEntityPalette();
    void buildEntityDialog();
    void freeEntityDialog();
    void updateEntities();
    bool isOverEntityPalette(int32_t x, int32_t y) const;
    bool canPlaceEntity() const;
    void fillEntityDialog();
    void updateEntityDialog();
    void applyEntityDialog();
    void closeEntityDialog();
    void drawEntityPalette();
    void drawEntityDialog();

    // The Special panel and its dialogs (FB_EditorSpecialPanel.cpp, FB_EditorLevelFiles.cpp).
    void buildSpecialPanel();
    void buildGameModeDialog();
    void buildFileDialogs();
    void buildBoundsDialog();
    void freeSpecialPanel();
    void refreshLevelFields();
    void refreshGameModeFields();
    void updateSpecialPanel();
    void updateGameModeDialog();
    void updateSaveDialog();
    void updateLoadDialog();
    void updateBoundsDialog();
    void updateExitPlacing();
    bool isOverSpecialPanel(int32_t x, int32_t y) const;
    void drawSpecialPanel();
    void drawGameModeDialog();
    void drawFileDialogs();
    void drawBoundsDialog();
    // Adds a player start inside the level interior when the level has none.
    void ensurePlayerStartInside();

    // Drawing (FB_EditorDrawing.cpp).
    void drawLayers();
    void drawCollisionOverlay();
    void drawSubstanceOverlay();
    void drawPlacementLabels();
    void drawGrid();
    void drawLevelBounds();
    void drawExitMarker();
    void drawMouseCoordinates();
    void drawLayerList();

    // Painting.
    int32_t lastColumn = -1, lastRow = -1;
    double arrowScrollSpeed = 1600.0;
    double edgeScrollSpeed = 500.0;
    int32_t edgeMargin = 2;
    std::vector<FB_TileBrush*> brushTable;
    FB_TileLayer* currentLayer = nullptr;
    FB_TileBrush* currentBrush = nullptr;
    std::vector<FB_BrushSelector*> brushSelectors;
    FB_TextButton* eraserButton = nullptr;

    // Collision and substance.
    int32_t substanceChoice = -1;
    std::vector<FB_ToggleButton*> substanceButtons;
    int32_t collisionChoice = -1;
    std::vector<FB_ToggleButton*> collisionButtons;

    // Layer list.
    std::vector<FB_ToggleButton*> layerRows;
    std::vector<FB_ToggleButton*> showToggles;
    bool f1WasDown = false, f2WasDown = false;

    // Special panel.
    FB_Label* widthLabel = nullptr;
    FB_TextInput* widthField = nullptr;
    FB_Label* heightLabel = nullptr;
    FB_TextInput* heightField = nullptr;
    FB_TextButton* setDimensionsButton = nullptr;
    FB_TextButton* changeTileSetButton = nullptr;
    FB_ToggleButton* gridToggle = nullptr;
    FB_Label* clipLabel = nullptr;
    FB_TextInput* clipField = nullptr;
    FB_TextButton* setClipButton = nullptr;
    FB_TextButton* endLevelButton = nullptr;
    FB_ToggleButton* autoTileToggle = nullptr;
    FB_ToggleButton* autoCollisionToggle = nullptr;
    FB_ToggleButton* gameModeToggle = nullptr;
    FB_ToggleButton* saveToggle = nullptr;
    FB_ToggleButton* loadToggle = nullptr;
    FB_ToggleButton* boundsToggle = nullptr;
    int32_t exitPlacing = -1;

    // Game mode dialog: the mode buttons, labels and fields in order action, stunt, race.
    FB_DialogBox* gameModeBox = nullptr;
    FB_ToggleButton* modeButtons[3] = {nullptr, nullptr, nullptr};
    FB_Label* timeLabels[3] = {nullptr, nullptr, nullptr};
    FB_Label* scoreLabels[3] = {nullptr, nullptr, nullptr};
    FB_Label* timeLimitLabel = nullptr;
    FB_TextInput* timeFields[3] = {nullptr, nullptr, nullptr};
    FB_TextInput* scoreFields[3] = {nullptr, nullptr, nullptr};
    FB_TextInput* timeLimitField = nullptr;
    FB_TextButton* gameModeOk = nullptr;
    FB_TextButton* gameModeCancel = nullptr;

    // Save and load dialogs.
    FB_DialogBox* saveBox = nullptr;
    FB_TextInput* saveNameField = nullptr;
    FB_TextButton* saveButton = nullptr;
    FB_TextButton* saveCancel = nullptr;
    FB_DialogBox* loadBox = nullptr;
    FB_TextInput* loadNameField = nullptr;
    FB_TextButton* loadButton = nullptr;
    FB_TextButton* loadCancel = nullptr;
    FB_TextButton* loadDefaultButton = nullptr;
    FB_Label* saveMessageLabel = nullptr;
    FB_Label* loadMessageLabel = nullptr;
    std::string dialogMessage;

    // Bounds dialog: left, right, top, bottom.
    FB_DialogBox* boundsBox = nullptr;
    FB_Label* boundLabels[4] = {nullptr, nullptr, nullptr, nullptr};
    FB_TextInput* boundFields[4] = {nullptr, nullptr, nullptr, nullptr};
    FB_TextButton* setBoundsButton = nullptr;
    FB_TextButton* boundsCancel = nullptr;

    // Entity palette and dialog.
    FB_TextButton* selectButton = nullptr;
    std::vector<FB_TextButton*> typeButtons;
    int32_t paletteChoice = -1;
    bool entityDialogOpen = false;
    FB_EntityPlacement* editedPlacement = nullptr;
    FB_DialogBox* entityBox = nullptr;
    FB_Label* entityTitle = nullptr;
    std::vector<FB_Label*> entityLabels;      // the 13 value labels in table order
    std::vector<FB_TextInput*> entityFields;  // the 13 value fields in table order
    FB_TextButton* deleteButton = nullptr;
    FB_TextButton* entityCancel = nullptr;
    FB_TextButton* acceptButton = nullptr;
};

// The text of the mouse's world point for parallax (1, 1), e.g. "( 100, 650 )".
std::string editorCoordinatesText(int32_t mouseX, int32_t mouseY, double cameraX, double cameraY);
