// FB_GameEngine: the in-game program state, which plays the loaded level and hosts the four
// in-game overlays (pause, level complete, level failed, help). While an overlay is open the
// level is frozen and drawn under it. The state keeps the level's play time, score and enemy
// total, which the goals, the HUD, the overlays and the results read.
//
// The overlays come from the front end, which sits above the world; the program makes them and
// hands them over at construction, and the state owns them from then on.
#pragma once

#include <cstdint>
#include <string>

#include "FB_ProgramState.h"

class FB_HelpOverlay;
struct ZEvent;

class FB_GameEngine : public FB_ProgramState {
public:
    // Takes ownership of the overlays (any may be null in tests: it is then never opened) and
    // connects the level modules to the game world (FB_WorldHooks); the destructor disconnects.
    FB_GameEngine(FB_ProgramState* pauseMenu, FB_ProgramState* completeMenu, FB_ProgramState* failedMenu,
                  FB_HelpOverlay* helpScreen);
    ~FB_GameEngine() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;
    // Under the pause window the level is frozen and the window changes only with input.

    // The open overlay asks to be closed at the end of its update.
    void requestCloseOverlay();
    double getPlayTime() const { return m_playTime; }
    // "mm:ss:mmm".
    std::string getPlayTimeText() const;
    // Counted enemies destroyed, rounded half away from zero; 100 with none counted or none left.
    int32_t enemiesDestroyedPercent() const;
    int32_t getScore() const { return m_score; }
    // Banks points (summed in 64 bits, held within the int32 range) with a cheer for big ones.
    void addScore(int32_t points);
    void countEnemy();
    int32_t getEnemyTotal() const { return m_enemyTotal; }
    // Deletes every entity of the level and zeroes the enemy total.
    void clearEntities();
    // The help page that opens when the state is next entered.
    void showHelpOnEnter(int32_t helpType);
    // Every window event while the program runs; the level reads its input through the key
    // and mouse state instead, so nothing happens here.
    void onEvent(ZEvent* event);
    // Pauses the running level unless an overlay is open already.
    void onFocusLost();

    FB_ProgramState* getActiveOverlay() const { return m_activeOverlay; }
    FB_ProgramState* getPauseMenu() const { return m_pauseMenu; }
    FB_ProgramState* getCompleteMenu() const { return m_completeMenu; }
    FB_ProgramState* getFailedMenu() const { return m_failedMenu; }
    FB_ProgramState* getHelpScreen() const;

private:
    FB_GameEngine(const FB_GameEngine&) = delete;
    FB_GameEngine& operator=(const FB_GameEngine&) = delete;

    // Opens an overlay; one opened earlier in the same frame gets its leave first.
    void openOverlay(FB_ProgramState* overlay);
    void runWorld();

    FB_ProgramState* m_pauseMenu;
    FB_ProgramState* m_completeMenu;
    FB_ProgramState* m_failedMenu;
    FB_HelpOverlay* m_helpScreen;
    FB_ProgramState* m_activeOverlay = nullptr;
    bool m_closeOverlayRequested = false;
    bool m_helpOnEnter = false;
    double m_playTime = 0;
    int32_t m_enemyTotal = 0;
    int32_t m_score = 0;
};
