// FB_ComicManager: the comic cut-scene screen shown between chapters.
#pragma once

#include "FB_ProgramState.h"

class FB_ComicManager : public FB_ProgramState {
public:
    // Builds the object only; nothing is loaded.
    FB_ComicManager();
    ~FB_ComicManager() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;
};
