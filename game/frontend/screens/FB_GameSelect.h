// FB_GameSelect: the game-mode choice screen (state 9): four picture buttons, Action, Stunt,
// Race and Custom, one above the other. A click tells the level select which category to show
// and switches to it; the main-menu button and Escape lead back to the main menu.
#pragma once

#include <cstdint>

#include "FB_ProgramState.h"

class FB_Sprite;
class FB_SpriteButton;
class FB_SpriteSheet;

class FB_GameSelect : public FB_ProgramState {
public:
    // Builds the object only; nothing is loaded.
    FB_GameSelect();
    ~FB_GameSelect() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    enum { ACTION, STUNT, RACE, CUSTOM, MAIN_MENU, BUTTON_COUNT };
    // What tests read; null outside enter and leave.
    FB_SpriteButton* getButton(int32_t index) const;

private:
    FB_SpriteSheet* headingSheet = nullptr;
    FB_SpriteSheet* buttonSheet1 = nullptr;
    FB_SpriteSheet* buttonSheet2 = nullptr;
    FB_Sprite* categorySprites[4] = {};
    FB_SpriteButton* buttons[BUTTON_COUNT] = {};
    bool holdsMenuButtons = false;
};
