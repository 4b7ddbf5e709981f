// FB_LevelSelect: the level choice screen of one category, with its pop-up windows.
#pragma once

#include "FB_ProgramState.h"

class FB_LevelSelect : public FB_ProgramState {
public:
    // Builds the object only; nothing is loaded.
    FB_LevelSelect();
    ~FB_LevelSelect() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;
};
