// FB_GameEngine: the in-game program state, which plays the loaded level and hosts the
// in-game overlays. The shell owns the one object, forwards every window event to it and tells
// it when the application loses the focus while a level runs.
#pragma once

#include "FB_ProgramState.h"

struct ZEvent;

class FB_GameEngine : public FB_ProgramState {
public:
    // Builds the object only; nothing is loaded.
    FB_GameEngine();
    ~FB_GameEngine() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    void onEvent(ZEvent* event);
    // Pauses the running level unless an overlay is open already.
    void onFocusLost();
};
