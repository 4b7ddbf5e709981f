// FB_CompleteMenu: the window over a completed level. It plays a laugh, shows the run's result
// by game mode (time, enemies and gold for action levels; score, best trick and medal for
// stunt levels; time and medal for races) and offers another level, the same level again, or
// the next level. The result is taken once when the window opens; it was recorded before.
#pragma once

#include <cstdint>
#include <string>

#include "FB_OverlayPanel.h"
#include "FB_ProgramState.h"

class FB_SpriteButton;

class FB_CompleteMenu : public FB_ProgramState {
public:
    FB_CompleteMenu();
    ~FB_CompleteMenu() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    int32_t getWindowX1() const { return panel.getX1(); }
    int32_t getWindowY1() const { return panel.getY1(); }
    int32_t getWindowWidth() const { return panel.getWidth(); }
    int32_t getWindowHeight() const { return panel.getHeight(); }
    // Null while the window is closed.
    FB_SpriteButton* getSelectLevelButton() const { return selectLevelButton; }
    FB_SpriteButton* getPlayAgainButton() const { return playAgainButton; }
    FB_SpriteButton* getNextLevelButton() const { return nextLevelButton; }

private:
    FB_CompleteMenu(const FB_CompleteMenu&) = delete;
    FB_CompleteMenu& operator=(const FB_CompleteMenu&) = delete;

    void takeResults();

    FB_SpriteButton* selectLevelButton = nullptr;
    FB_SpriteButton* playAgainButton = nullptr;
    FB_SpriteButton* nextLevelButton = nullptr;
    std::string timeText;
    int32_t enemiesPercent = 0;
    int32_t goldCount = 0;
    std::string medalText;
    std::string scoreText;
    std::string bestTrickText;
    int32_t mode = 0;
    // Declared last: it clears the button pointers above when it closes.
    FB_OverlayPanel panel;
};
