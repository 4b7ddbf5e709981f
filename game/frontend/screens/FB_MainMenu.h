// FB_MainMenu: the title screen (state 3) that every front-end screen returns to: the tiled
// "title" backdrop, the Play, Level Editor, Options and Exit buttons, the version line, and a
// black cover that clears in one second, with a greeting sound once it is nearly gone.
// Entering it starts the music; everything it shows exists only between enter and leave.
#pragma once

#include <cstdint>
#include <string>

#include "FB_ProgramState.h"

class FB_Sprite;
class FB_SpriteButton;
class FB_SpriteSheet;
class FB_TiledBackground;

class FB_MainMenu : public FB_ProgramState {
public:
    // Builds the object only; nothing is loaded.
    FB_MainMenu();
    ~FB_MainMenu() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    // What tests read.
    FB_SpriteButton* getButton(int32_t index) const;
    double getCoverAlpha() const { return coverAlpha; }
    bool isLaughPlayed() const { return laughPlayed; }

    enum { PLAY, LEVEL_EDITOR, OPTIONS, EXIT, BUTTON_COUNT };

private:
    void clickAction(int32_t button);

    FB_TiledBackground* background = nullptr;
    FB_SpriteSheet* buttonSheet1 = nullptr;
    FB_SpriteSheet* buttonSheet2 = nullptr;
    FB_Sprite* sprites[BUTTON_COUNT] = {};
    FB_SpriteButton* buttons[BUTTON_COUNT] = {};
    double coverFadeRate = 1.0;
    double coverAlpha = 1.0;
    bool laughPlayed = false;
    std::string versionLine;
};
