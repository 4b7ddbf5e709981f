// FB_LevelSelect: the level choice screen (state 4) of one level category. Action levels are
// small round buttons at 50 fixed places on a map; stunt and race levels a grid of square
// buttons five to a row, filled up to ten with disabled "No Level" buttons; custom levels a
// denser grid without fillers. In the first three categories levels open in list order: the
// first uncompleted level pulses and later uncompleted ones are locked. While the mouse is
// over a level, a statistics panel fades in with its stored results. A click starts the level
// through the level manager; a level that cannot be loaded is not started and the screen
// stays. The screen owns the two pop-up windows and routes its update and draw to the open one.
//
// Every enter reloads the pictures and rebuilds the buttons from the current lists and
// results; every leave frees them. The category stays until the game select sets another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FB_LevelManager.h"
#include "FB_LevelRecord.h"
#include "FB_PlacementList.h"
#include "FB_ProgramState.h"

// The gold dolphins a level holds: the badge and the panel's " out of " count.
const int32_t FB_GOLD_PER_LEVEL = FB_PlacementList::MAX_GOLD;

class FB_ChooseDifficultyWindow;
class FB_LevelSelectButton;
class FB_PlayLevelWindow;
class FB_Sprite;
class FB_SpriteButton;
class FB_SpriteSheet;
class FB_TiledBackground;

class FB_LevelSelect : public FB_ProgramState {
public:
    // Makes both pop-ups; nothing is loaded. Category action.
    FB_LevelSelect();
    ~FB_LevelSelect() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;
    // The next level's button pulses slowly; a pop-up draws every frame.

    // The category the next enter shows (FB_CATEGORY_ACTION ... FB_CATEGORY_CUSTOM).
    void setCategory(int32_t category) { m_category = category; }
    int32_t getCategory() const { return m_category; }

    // Starts a level through the level manager's play operation of its category (any value
    // past race is custom).
    static void playLevel(int32_t category, int32_t index);
    // The level starts in the next update (the play-level window's "Play").
    void requestPlay(int32_t category, int32_t index);
    // The open pop-up is closed at the end of the next update.
    void requestClosePopup() { m_closeRequested = true; }
    // Called after a difficulty choice; nothing more to do.
    void onDifficultyChosen() {}
    void rebuildButtons();
    // Opens the play-level window on that level unless a pop-up is already open.
    void openPlayLevelWindow(int32_t category, int32_t index);
    // Opens the difficulty window unless a pop-up is already open.
    void openDifficultyWindow();
    // A copy of the entry of that category's list (any value past race is custom); an empty
    // entry, with one log line, for an index outside the list.
    FB_LevelEntry getLevelEntry(int32_t category, int32_t index) const;
    // The stored record of that level, looked up in that category's results.
    FB_LevelRecord getLevelRecord(int32_t category, int32_t index) const;
    // Top-left corner of action button index; (500, 500) outside 0-49.
    static void getMapPosition(int32_t index, int32_t& x, int32_t& y);

    // What tests read.
    int32_t getButtonCount() const { return static_cast<int32_t>(m_buttons.size()); }
    FB_LevelSelectButton* getButton(int32_t index) const;
    FB_SpriteButton* getSelectGameButton() const { return m_selectGameButton; }
    FB_SpriteButton* getMainMenuButton() const { return m_mainMenuButton; }
    FB_ProgramState* getOpenPopup() const { return m_openPopup; }
    FB_PlayLevelWindow* getPlayLevelWindow() const { return m_playLevelWindow; }
    FB_ChooseDifficultyWindow* getDifficultyWindow() const { return m_difficultyWindow; }
    double getPanelAlpha() const { return m_panelAlpha; }
    const FB_LevelRecord& getShownRecord() const { return m_shownRecord; }
    // 0 action, 1 stunt, 2 race, -1 no statistics; lives across visits.
    static int32_t getPanelKind();

    static constexpr int32_t MAP_PLACES = 50;
    static constexpr int32_t GRID_FILL = 10;

private:
    FB_LevelSelect(const FB_LevelSelect&) = delete;
    FB_LevelSelect& operator=(const FB_LevelSelect&) = delete;

    void buildButtons();
    void buildActionButtons();
    void buildGridButtons(int32_t category);
    void buildCustomButtons();
    void addFillers(int32_t count, int32_t& x, int32_t& y, bool onMap);
    void applyRecord(FB_LevelSelectButton* button, const FB_LevelRecord& record, bool locks, bool& nextFound);
    void buildBackButtons();
    void freeButtons();
    void updateButtons();
    void drawButtons(int32_t& hovered);
    void drawStats(const std::string& name);
    void drawActionStats();
    void drawRow(const char* label, int32_t x, int32_t y, int32_t valueX, const std::string& value);

    FB_PlayLevelWindow* m_playLevelWindow = nullptr;
    FB_ChooseDifficultyWindow* m_difficultyWindow = nullptr;
    FB_ProgramState* m_openPopup = nullptr;
    bool m_closeRequested = false;
    std::vector<FB_LevelSelectButton*> m_buttons;
    FB_TiledBackground* m_mapBackground = nullptr;
    FB_SpriteSheet* m_headingSheet = nullptr;
    FB_SpriteSheet* m_buttonSheet = nullptr;
    FB_SpriteSheet* m_medalSheet = nullptr;
    FB_Sprite* m_buttonSprite = nullptr;
    FB_SpriteSheet* m_backSheet = nullptr;
    FB_Sprite* m_selectGameSprite = nullptr;
    FB_SpriteButton* m_selectGameButton = nullptr;
    FB_SpriteButton* m_mainMenuButton = nullptr;
    int32_t m_panelY = 505, m_panelStep = 20, m_panelX = 20, m_panelValueX = 150;
    double m_panelAlpha = 0.0;
    FB_LevelRecord m_shownRecord;
    int32_t m_category = FB_CATEGORY_ACTION;
    bool m_playPending = false;
    int32_t m_pendingCategory = 0, m_pendingIndex = 0;
    bool m_holdsMenuButtons = false;
};

// A level's name as the screens show it: without its number prefix, and "Minesweeper" as
// "Sweeping Mines".
std::string displayLevelName(const std::string& levelName);
