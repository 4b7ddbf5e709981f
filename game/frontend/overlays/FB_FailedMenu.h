// FB_FailedMenu: the overlay of a failed level. Stand-in until the front end's menu exists:
// Escape plays the level again.
#pragma once

#include "FB_ProgramState.h"

class FB_FailedMenu : public FB_ProgramState {
public:
    void enter() override {}
    void leave() override {}
    void update() override;
    void draw() override {}
};
