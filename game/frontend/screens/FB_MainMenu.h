// FB_MainMenu: the title screen. Entering it starts the music.
#pragma once

#include "FB_ProgramState.h"

class FB_MainMenu : public FB_ProgramState {
public:
    // Builds the object only; nothing is loaded.
    FB_MainMenu();
    ~FB_MainMenu() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;
};
