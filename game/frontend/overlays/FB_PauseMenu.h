// FB_PauseMenu: the overlay of a paused level. Stand-in until the front end's pause menu
// exists: Escape leaves the level for the level select.
#pragma once

#include "FB_ProgramState.h"

class FB_PauseMenu : public FB_ProgramState {
public:
    void enter() override {}
    void leave() override {}
    void update() override;
    void draw() override {}
};
