// FB_FailedMenu: the window over a failed level: what was missing (the run's time or score
// against the bronze threshold; nothing for action levels) and the choice of another level or
// the same level again.
#pragma once

#include <cstdint>
#include <string>

#include "FB_ProgramState.h"

class FB_SpriteButton;
class FB_SpriteSheet;

class FB_FailedMenu : public FB_ProgramState {
public:
    FB_FailedMenu();
    ~FB_FailedMenu() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    int32_t getWindowX1() const { return windowX1; }
    int32_t getWindowY1() const { return windowY1; }
    int32_t getWindowWidth() const { return windowWidth; }
    int32_t getWindowHeight() const { return windowHeight; }
    // Null while the window is closed.
    FB_SpriteButton* getSelectLevelButton() const { return selectLevelButton; }
    FB_SpriteButton* getPlayAgainButton() const { return playAgainButton; }

private:
    FB_FailedMenu(const FB_FailedMenu&) = delete;
    FB_FailedMenu& operator=(const FB_FailedMenu&) = delete;

    FB_SpriteSheet* titleSheet = nullptr;
    int32_t windowWidth = 0, windowHeight = 0;
    int32_t windowX1 = 0, windowY1 = 0, windowX2 = 0, windowY2 = 0;
    FB_SpriteButton* selectLevelButton = nullptr;
    FB_SpriteButton* playAgainButton = nullptr;
    std::string timeText, neededTimeText, scoreText, neededScoreText;
    int32_t mode = 0;
    bool open = false;
};
