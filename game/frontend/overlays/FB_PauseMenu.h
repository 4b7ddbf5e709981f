// FB_PauseMenu: the window over a paused level (Escape released or the window's focus lost):
// go on playing, restart the level, choose another level, go to the main menu, or end the
// program. The level stays frozen underneath; its gold panel and exit arrow stay shown.
#pragma once

#include <cstdint>

#include "FB_OverlayPanel.h"
#include "FB_ProgramState.h"

class FB_SpriteButton;

class FB_PauseMenu : public FB_ProgramState {
public:
    FB_PauseMenu();
    ~FB_PauseMenu() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    // Null while the window is closed.
    FB_SpriteButton* getContinueButton() const { return continueButton; }
    FB_SpriteButton* getRestartButton() const { return restartButton; }
    FB_SpriteButton* getSelectLevelButton() const { return selectLevelButton; }
    FB_SpriteButton* getMainMenuButton() const { return mainMenuButton; }
    FB_SpriteButton* getExitButton() const { return exitButton; }

private:
    FB_PauseMenu(const FB_PauseMenu&) = delete;
    FB_PauseMenu& operator=(const FB_PauseMenu&) = delete;

    FB_SpriteButton* continueButton = nullptr;
    FB_SpriteButton* exitButton = nullptr;
    FB_SpriteButton* restartButton = nullptr;
    FB_SpriteButton* mainMenuButton = nullptr;
    FB_SpriteButton* selectLevelButton = nullptr;
    // Declared last: it clears the button pointers above when it closes.
    FB_OverlayPanel panel;
};
