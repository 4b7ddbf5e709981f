// FB_LevelEditor: the level editor: tile brushes, layers, collision, water, entities and level properties.
#pragma once

#include "FB_ProgramState.h"

class FB_LevelEditor : public FB_ProgramState {
public:
    // Builds the object only; nothing is loaded.
    FB_LevelEditor();
    ~FB_LevelEditor() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;
};
