// FB_GameSelect: the game-mode choice screen (action, stunt, race or custom levels).
#pragma once

#include "FB_ProgramState.h"

class FB_GameSelect : public FB_ProgramState {
public:
    // Builds the object only; nothing is loaded.
    FB_GameSelect();
    ~FB_GameSelect() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;
};
