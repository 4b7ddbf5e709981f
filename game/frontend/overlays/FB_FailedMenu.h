// FB_FailedMenu: the window over a failed level: what was missing (the run's time or score
// against the bronze threshold; nothing for action levels) and the choice of another level or
// the same level again.
#pragma once

#include <cstdint>
#include <string>

#include "FB_OverlayPanel.h"
#include "FB_ProgramState.h"

class FB_SpriteButton;

class FB_FailedMenu : public FB_ProgramState {
public:
    FB_FailedMenu();
    ~FB_FailedMenu() override;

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

private:
    FB_FailedMenu(const FB_FailedMenu&) = delete;
    FB_FailedMenu& operator=(const FB_FailedMenu&) = delete;

    FB_SpriteButton* selectLevelButton = nullptr;
    FB_SpriteButton* playAgainButton = nullptr;
    std::string timeText, neededTimeText, scoreText, neededScoreText;
    int32_t mode = 0;
    // Declared last: it clears the button pointers above when it closes.
    FB_OverlayPanel panel;
};
