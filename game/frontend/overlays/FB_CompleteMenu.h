// FB_CompleteMenu: the overlay of a completed level. Stand-in until the front end's menu
// exists: Escape goes on to the next level.
#pragma once

#include "FB_ProgramState.h"

class FB_CompleteMenu : public FB_ProgramState {
public:
    void enter() override {}
    void leave() override {}
    void update() override;
    void draw() override {}
};
